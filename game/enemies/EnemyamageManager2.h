#pragma once
// The whole-number variant of the enemy damage manager. It also hides the enemy's shooter and
// shadow when the death starts, and leaves the car line to the other car of its pair: its kill
// report does not free the line.
#include "game/enemies/EnemyDamageBase.h"

#include <cmath>

class EnemyamageManager2 : public EnemyDamageBase {
public:
    HG_COMPONENT(EnemyamageManager2)
    static inline engine::Ref<EnemyamageManager2> Instance;
    static constexpr float kDeadCallDelay = 0.01f; // game seconds

    HG_FIELD(int, HP, 100);
    HG_FIELD(engine::Ref<engine::GameObject>, EnemyShooter);
    HG_FIELD(engine::Ref<engine::GameObject>, shad);

    static void describe(engine::Operations<EnemyamageManager2>& ops);

    // Hits arrive as fractions; they are rounded to the nearest whole point.
    void ApplyDamageToEnemy(float damage) override { takeHit(HP, int(std::lround(damage))); }
    void Dead() override { reportKill(); }
    void Respawn(bool spawn) override;
    float hitPoints() const override { return float(HP); }

protected:
    void registerShared() override { Instance = this; }
    float deadCallDelay() const override { return kDeadCallDelay; }
    void hideOnDeath() override;
};
