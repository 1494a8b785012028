#pragma once
// Moves its object at a constant speed along its own axes.
#include "engine/core/Engine.h"

class BulletMove : public engine::Behaviour {
public:
    HG_COMPONENT(BulletMove)
    HG_FIELD(float, translationSpeedX, 0.f);
    HG_FIELD(float, translationSpeedY, 0.f);
    HG_FIELD(float, translationSpeedZ, 0.f);

    void update() override {
        transform().translate(engine::Vector3{translationSpeedX, translationSpeedY, translationSpeedZ} *
                                  engine::Time::deltaTime(),
                              engine::Space::Self);
    }
};
