#pragma once
// The state dump: one JSON object with the clock, the scenes, the saved state, the loaded
// resources and the tree of every loaded object with its components' registered fields.
#include "engine/core/Value.h"

#include <string>

namespace engine {
class World;
class GameObject;
} // namespace engine

namespace app {

engine::Dyn stateDump(const engine::World& world);
// One object and everything below it, as it appears under "objects".
engine::Dyn objectDump(const engine::GameObject& go);

} // namespace app

namespace app {
// Writes `value` as one JSON line to `file`; false with a reason when the file cannot be written.
bool writeJsonFile(const std::string& file, const engine::Dyn& value, std::string& error);
} // namespace app
