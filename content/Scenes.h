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
    ArtTestScene = 5, // not part of the game's flow: the art kit on show
};

std::vector<engine::SceneInfo> buildTable();

} // namespace content
