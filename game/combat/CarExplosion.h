#pragma once
// An explosion that shoves every body around it once, when it first runs. It hurts no one.
#include "engine/core/Engine.h"

class CarExplosion : public engine::Behaviour {
public:
    HG_COMPONENT(CarExplosion)
    HG_FIELD(float, expforce, 1000.f);
    HG_FIELD(float, radius, 10.f);

    void start() override;
};
