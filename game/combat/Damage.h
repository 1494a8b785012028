#pragma once
// The damage component of every projectile (the player's bullets and missiles, and the enemies'
// shots built the same way). On a touch it decides by the other object's tag whom to hurt, sends
// the hurt, shows its effects and removes the projectile; an explosive one also hurts and pushes
// everything around the point of impact, with the rules of two-car waves and of the ship and
// helicopter levels.
#include "game/combat/DamageBase.h"

class Damage : public DamageBase {
public:
    HG_COMPONENT(Damage)
    // May hurt the second car of a two-car wave ("Enemy2"); set on every projectile created while
    // the first car is down.
    HG_FIELD(bool, enemy1, false);
    HG_FIELD(bool, Explosive, false);
    HG_FIELD(float, ExplosionRadius, 20.f);
    HG_FIELD(float, ExplosionForce, 1000.f);
    HG_FIELD(bool, HitedActive, false);
    HG_FIELD(float, TimeActive, 0.f);
    HG_FIELD(float, timetemp, 0.f);

    // The first car of a two-car wave is down: new projectiles get enemy1.
    static inline bool destroyOne = false;
    // Some "Enemy" car has taken explosion damage; from then on "Enemy2" cars take it too in
    // two-car waves. Never cleared while the game runs.
    static inline bool Doublecardamage = false;
    // The projectile that started last.
    static inline engine::Ref<Damage> Instance;

    static constexpr float kMissileEffectLife = 3.f;
    static constexpr float kExplosionUpwards = 3.f;

    static void describe(engine::Operations<Damage>& ops);

    void start() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onParticleTrigger() override;
    void onParticleCollision(engine::GameObject& other) override;

    // The same rules as a trigger entry, for editor bindings.
    void NormalDamage(engine::Collider& other);
    void Player_Active();
    void Enemy_Active();
    void Missile_Active();
    // Hurts and pushes everything within ExplosionRadius of the projectile.
    void ExplosionDamage();

    float damage() const { return DamageBase::Damage; }
    void setDamage(float d) { DamageBase::Damage = d; }

private:
    void hit(engine::GameObject& target);
    void sendToPlayer(engine::GameObject& target);
};
