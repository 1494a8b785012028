#pragma once
// Turns its object about a local axis at a steady rate: helicopter rotors, wheels on display.
#include "engine/core/Engine.h"

class RotorSpin : public engine::Behaviour {
public:
    HG_COMPONENT(RotorSpin)
    HG_FIELD(engine::Vector3, axis, 0, 1, 0);
    HG_FIELD(float, degreesPerSecond, 1080.f);

    void update() override {
        transform().rotate(axis, degreesPerSecond * engine::World::current().time().deltaTime,
                           engine::Space::Self);
    }
};
