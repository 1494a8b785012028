#pragma once
// Hit points, health bar and death of an enemy car (each car of a pair has its own). The death
// plays its crash, hides the car, frees the car line, counts the kill and asks the director for
// the next enemy.
#include "game/enemies/EnemyDamageBase.h"

class EnemyDamageManager : public EnemyDamageBase {
public:
    HG_COMPONENT(EnemyDamageManager)
    // The damage manager that started last.
    static inline engine::Ref<EnemyDamageManager> Instance;

    HG_FIELD(float, HP, 100.f);
    HG_FIELD(float, DeadCallDelay, 0.01f); // game seconds from the crash to the kill report

    static void describe(engine::Operations<EnemyDamageManager>& ops);

    void ApplyDamageToEnemy(float damage) override { takeHit(HP, damage); }
    void Dead() override;
    void StartExplosion() override;
    float hitPoints() const override { return HP; }

protected:
    void registerShared() override { Instance = this; }
    float deadCallDelay() const override { return DeadCallDelay; }
};
