#include "engine/ui/UiCall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void UiCall::invoke() const {
    Component* c = target.get();
    if (!c) return;
    std::vector<Value> args;
    if (!std::holds_alternative<std::monostate>(argument)) args.push_back(argument);
    std::string error;
    if (!c->call(operation, args, nullptr, &error))
        log("Button call " + operation + " on " + c->gameObject().name() + " failed: " + error);
}

void invokeAll(const std::vector<UiCall>& calls) {
    // A call may change the list (a panel rebinding its buttons): work on a copy.
    auto copy = calls;
    for (const auto& c : copy)
        c.invoke();
}

} // namespace engine
