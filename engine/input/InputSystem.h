#pragma once
// Ends the input edges at the end of every frame, after the game and the UI have read them.
#include "engine/core/World.h"

namespace engine {

class InputSystem : public System {
public:
    void afterGUI() override;
};

} // namespace engine
