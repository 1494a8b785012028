#pragma once
// A button binding: a named operation of a target component, with an optional argument, called
// through the operation table.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace engine {

struct UiCall {
    Ref<Component> target;
    std::string operation;
    Value argument;

    // A dead target is skipped; a missing operation or a wrong argument writes one log line.
    void invoke() const;
};

void invokeAll(const std::vector<UiCall>& calls);

} // namespace engine
