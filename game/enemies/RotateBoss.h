#pragma once
// Spins a part of the boss's car (its grinder) about its own z axis, 300 degrees a second.
#include "engine/core/Engine.h"

class RotateBoss : public engine::Behaviour {
public:
    HG_COMPONENT(RotateBoss)
    static constexpr float kDegreesPerSecond = -300.f;

    void update() override { transform().rotate({0.f, 0.f, kDegreesPerSecond * engine::Time::deltaTime()}); }
};
