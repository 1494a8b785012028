#pragma once
// Moves its object forward along the world's z, picking up to one unit a frame.
#include "engine/core/Engine.h"

class Runner : public engine::Behaviour {
public:
    HG_COMPONENT(Runner)
    HG_FIELD(float, speed, 0.01f);
    HG_FIELD(float, acceleration, 1.f);

    void update() override {
        if (speed < 1.f) speed += acceleration * engine::Time::deltaTime();
        // A step per frame, as the runner was tuned.
        transform().translate(engine::Vector3::forward() * speed, engine::Space::World);
    }
};
