#pragma once
// The stat bars of a display stand: a player car that drives in fills all four bars to its rank.
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

class DummyCarPower : public engine::Behaviour {
public:
    HG_COMPONENT(DummyCarPower)
    HG_FIELD(engine::Ref<engine::Image>, Power);
    HG_FIELD(engine::Ref<engine::Image>, Acceleration);
    HG_FIELD(engine::Ref<engine::Image>, Speed);
    HG_FIELD(engine::Ref<engine::Image>, Handling);

    void onTriggerEnter(engine::Collider& other) override;
};
