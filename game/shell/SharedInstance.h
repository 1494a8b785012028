#pragma once
// Reaching a component of another corner of the game by its type name, until that corner is
// reached through its typed shared instance (`T::Instance`, engine/core/SharedInstance.h).
//
// A call goes to the live component whose type is exactly that name (not a class derived from it);
// when several are live, the one created last. A call that finds none does nothing and writes a
// log line naming the type and the operation, so a flow that lost its receiver shows in the log.
#include "engine/core/Engine.h"

#include <string_view>
#include <vector>

namespace game {

// The live component of exactly that type, created last; inactive objects count. Null when none.
engine::Component* findShared(std::string_view typeName);
// Calls `op` on it. False when there is no such component or the call does not fit the operation;
// both write a log line.
bool callShared(std::string_view typeName, std::string_view op, const std::vector<engine::Value>& args = {});
// The object a reference field of that component points at; null when absent or empty (a missing
// component writes a log line).
engine::GameObject* sharedObjectField(std::string_view typeName, std::string_view field);

} // namespace game
