#pragma once
// An enemy bullet: leaves its gun, homes on the player's car at 50 units a second of game time
// and lives half a second of real time. Every entry into the car's "bombCar" trigger costs the
// player one point of health and shows the impact.
#include "engine/core/Engine.h"

class BulletMoveToPlayer : public engine::Behaviour {
public:
    HG_COMPONENT(BulletMoveToPlayer)
    HG_FIELD(engine::Ref<engine::GameObject>, expolision);

    static constexpr float kLife = 0.5f;  // real time
    static constexpr float kSpeed = 50.f; // units per second of game time
    static constexpr float kDamage = 1.f;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Life();
};
