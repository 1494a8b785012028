#pragma once
// Moves its object forward along its own z, picking up speed to 10 units a second.
#include "engine/core/Engine.h"

class Move_forward : public engine::Behaviour {
public:
    HG_COMPONENT(Move_forward)
    static constexpr float kTopSpeed = 10.f, kGain = 0.05f; // per physics step
    HG_FIELD(float, speed, 0.f);

    void fixedUpdate() override {
        if (speed < kTopSpeed) speed += kGain;
        transform().translate(engine::Vector3::forward() * (engine::Time::fixedDeltaTime() * speed));
    }
};
