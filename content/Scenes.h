#pragma once
// The game's build table: scene index -> scene name and builder.
#include "engine/core/World.h"

#include <vector>

namespace content {

enum SceneIndex : int {
    MainMenuScene = 0,
    GameplayScene = 1,
    LoadingScene = 2,
    InformationPanelScene = 3,
    CutSceneScene = 4,
};

std::vector<engine::SceneInfo> buildTable();

} // namespace content
