#pragma once
// The whole-number variant of the enemy damage manager. It also hides the enemy's shooter and
// shadow when the death starts, and leaves the car line to the other car of its pair: its kill
// report does not free the line.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/enemies/Enemy_Health_Bar.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/world/AiCarEngine.h"

class EnemyamageManager2 : public engine::Behaviour {
public:
    HG_COMPONENT(EnemyamageManager2)
    static inline engine::Ref<EnemyamageManager2> Instance;
    static constexpr float kDeadCallDelay = 0.01f; // game seconds

    HG_FIELD(int, HP, 100);
    HG_FIELD(bool, EnemyDead, false);
    HG_FIELD(engine::Ref<engine::GameObject>, EnemyHealth);
    HG_FIELD(engine::Ref<Enemy_Health_Bar>, EnemyhealthBar);
    HG_FIELD(engine::Ref<engine::GameObject>, EnemyIcon);
    HG_FIELD(engine::Ref<engine::GameObject>, Current_Enemy);
    HG_FIELD(engine::Ref<engine::GameObject>, EnemyShooter);
    HG_FIELD(engine::Ref<engine::GameObject>, shad);
    HG_FIELD(engine::AudioClipPtr, CrashSound);
    HG_FIELD(engine::Template, Effect);
    HG_FIELD(engine::Template, Expolision_Effect);
    HG_FIELD(engine::Ref<AiCarEngine>, AiCar);
    HG_FIELD(engine::Ref<engine::GameObject>, Player);
    HG_FIELD(engine::Ref<VX_PlayerHandler>, PlayerHandler);
    HG_FIELD(bool, rotating, false);

    static void describe(engine::Operations<EnemyamageManager2>& ops);

    void start() override;
    void update() override;

    // Hits arrive as fractions; they are rounded to the nearest whole point.
    void ApplyDamageToEnemy(float damage);
    void Dead();
    void Respawn(bool spawn);
    void StartExplosion() {}

private:
    void EnemyFlip();
};
