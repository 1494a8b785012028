#pragma once
// The steering wheel display of tilt steering: each frame the phone's tilt changes by more than
// a hair, the wheel turns a little further with it.
#include "engine/core/Engine.h"

#include <string>

class steeringRoutation : public engine::Behaviour {
public:
    HG_COMPONENT(steeringRoutation)
    static constexpr float kDeadZone = 0.005f;
    static constexpr float kDegreesPerTilt = -8.f;

    HG_FIELD(engine::Ref<engine::Transform>, player);
    // The object whose rotation gates the display, looked up by this name every frame.
    HG_FIELD(std::string, playerName, "Player");
    HG_FIELD(float, firstPosition, 0.f);
    HG_FIELD(float, secomdPosition, 0.f);
    HG_FIELD(float, difference, 0.f);

    void update() override;
};
