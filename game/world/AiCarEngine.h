#pragma once
// The engine flag of an enemy car. The enemy damage managers switch `isDead` on when the car dies,
// and the helicopter's missile reads it to leave a wreck alone. When the player's car drives into
// the enemy's trigger the enemy's behaviour is run after a short wait; the normal behaviour is
// calm driving, which the car's own animator already plays.
#include "engine/core/Engine.h"

class AiCarEngine : public engine::Behaviour {
public:
    HG_COMPONENT(AiCarEngine)
    // The engine of the car that started last.
    static inline engine::Ref<AiCarEngine> Instance;

    static constexpr float kRunDelay = 2.f;    // game seconds after the player's car comes close
    static constexpr float kNormalDelay = 1.f; // game seconds after the run

    HG_FIELD(bool, isDead, false);
    HG_FIELD(bool, rotating, false);

    static void describe(engine::Operations<AiCarEngine>& ops);

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void EnemyBehaviourRun();
    void EnemyBehaviourNormal();
};
