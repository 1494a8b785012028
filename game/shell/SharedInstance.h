#pragma once
// Reaching the shared instance of a component by its type name.
//
// The shell calls into components that live in other scenes and other corners of the game (the
// gameplay controller's StartGameplay, the main menu's SpawnCar, the level-end panels, the wave
// director). It never names their classes: it finds the live component of that type in the
// loaded scenes and calls its registered operation by name, as a button or an animation event
// would. A component that is not there means the call does nothing, so every flow runs end to
// end with whatever the scenes hold, and a new component joins in by registering its operation.
#include "engine/core/Engine.h"

#include <string_view>
#include <vector>

namespace game {

// The live component of that type (the last one found when there are several, so the most
// recently loaded scene wins); inactive objects count. Null when there is none.
engine::Component* findShared(std::string_view typeName);
// Calls `op` on it. False when there is no such component (nothing happens) or the call does
// not fit the operation (then a log line says why).
bool callShared(std::string_view typeName, std::string_view op, const std::vector<engine::Value>& args = {});
// The object a reference field of that component points at; null when absent or empty.
engine::GameObject* sharedObjectField(std::string_view typeName, std::string_view field);

} // namespace game
