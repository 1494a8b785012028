#pragma once
// Hit points, health bar and death of an enemy car (each car of a pair has its own). The death
// plays its crash, hides the car, counts the kill and asks the director for the next enemy.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/enemies/Enemy_Health_Bar.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/world/AiCarEngine.h"

class EnemyDamageManager : public engine::Behaviour {
public:
    HG_COMPONENT(EnemyDamageManager)
    // The damage manager that started last.
    static inline engine::Ref<EnemyDamageManager> Instance;

    HG_FIELD(float, HP, 100.f);
    HG_FIELD(bool, EnemyDead, false);
    HG_FIELD(float, DeadCallDelay, 0.01f); // game seconds from the crash to the kill report
    HG_FIELD(engine::Ref<engine::GameObject>, EnemyHealth);
    HG_FIELD(engine::Ref<Enemy_Health_Bar>, EnemyhealthBar);
    HG_FIELD(engine::Ref<engine::GameObject>, EnemyIcon);
    HG_FIELD(engine::Ref<engine::GameObject>, Current_Enemy);
    HG_FIELD(engine::AudioClipPtr, CrashSound);
    HG_FIELD(engine::Template, Effect);
    HG_FIELD(engine::Template, Expolision_Effect);
    HG_FIELD(engine::Ref<AiCarEngine>, AiCar);
    HG_FIELD(engine::Ref<engine::GameObject>, Player);
    HG_FIELD(engine::Ref<VX_PlayerHandler>, PlayerHandler);
    HG_FIELD(bool, rotating, false);

    static void describe(engine::Operations<EnemyDamageManager>& ops);

    void start() override;
    void update() override;

    void ApplyDamageToEnemy(float damage);
    void Dead();
    void Respawn(bool spawn);
    void StartExplosion();

private:
    void EnemyFlip();
};
