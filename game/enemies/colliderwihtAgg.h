#pragma once
// On the player's car: touching a fire hazard sets flames on the car for four seconds and tells
// the fire it hit the player.
#include "engine/core/Engine.h"

class colliderwihtAgg : public engine::Behaviour {
public:
    HG_COMPONENT(colliderwihtAgg)
    static constexpr float kFlames = 4.f;
    static constexpr int kDamage = 10;

    HG_FIELD(engine::Ref<engine::GameObject>, FireOnCar);

    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine flames();
};
