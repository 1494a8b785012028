#pragma once
// The muzzle-flare rhythm of an enemy: every 12 seconds two seconds of the shooting animation
// with the flares shown.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

class FlareToggle : public engine::Behaviour {
public:
    HG_COMPONENT(FlareToggle)
    HG_FIELD(engine::Ref<engine::GameObject>, Flares);

    static void describe(engine::Operations<FlareToggle>& ops);
    void s1(); // show the flares
    void s2(); // hide them
};

class EnemyShootingController : public engine::Behaviour {
public:
    HG_COMPONENT(EnemyShootingController)
    HG_FIELD(engine::Ref<engine::Animator>, enemyWindowAnim);
    HG_FIELD(engine::Ref<engine::Animator>, enemyShootingAnim);
    HG_FIELD(engine::Ref<FlareToggle>, ft);

    static constexpr float kCycle = 12.f;   // game time
    static constexpr float kShootFor = 2.f; // game time

    static void describe(engine::Operations<EnemyShootingController>& ops);
    void start() override;

    void StartShooting();
    void StopShooting();
    void StartShooting1();
    void StopShooting1();
};
