#pragma once
// What both enemy damage managers share: the bar, the body, the death effects and the kill report
// around hit points of their own kind. A hit that leaves the points at or below zero starts the
// death once; the kill report follows after a short delay of game time.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/enemies/Enemy_Health_Bar.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/world/AiCarEngine.h"

class EnemyDamageBase : public engine::Behaviour {
public:
    HG_COMPONENT(EnemyDamageBase)
    HG_FIELD(bool, EnemyDead, false);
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

    static void describe(engine::Operations<EnemyDamageBase>& ops);

    void start() override;
    void update() override;

    virtual void ApplyDamageToEnemy(float damage) = 0;
    // The kill report.
    virtual void Dead() = 0;
    virtual void Respawn(bool spawn) { requestNextOrRemove(spawn); }
    virtual void StartExplosion() {}
    // What is left of the hit points, in the variant's own unit.
    virtual float hitPoints() const = 0;

protected:
    virtual void registerShared() = 0;
    virtual float deadCallDelay() const = 0;
    // What a variant hides besides the icon when the death starts.
    virtual void hideOnDeath() {}

    // A wreck below zero takes nothing more; zero still takes hits.
    template <class Points> void takeHit(Points& hp, Points damage) {
        if (hp < Points{}) return;
        hp -= damage;
        if (auto* bar = EnemyhealthBar.get()) bar->SetHealth(float(hp));
        if (hp <= Points{} && !EnemyDead) {
            EnemyDead = true;
            EnemyFlip();
        }
    }
    // "OnDead", the body hidden, the kill counted and the next enemy asked for.
    void reportKill();
    // False when the enemy was removed instead of the next one asked for.
    bool requestNextOrRemove(bool spawn);

private:
    void EnemyFlip();
};
