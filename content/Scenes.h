#pragma once
// The game's build table: scene name and builder at each SceneIndex.
#include "engine/core/World.h"
#include "game/shell/SceneIndex.h"

#include <vector>

namespace content {

std::vector<engine::SceneInfo> buildTable();

} // namespace content
