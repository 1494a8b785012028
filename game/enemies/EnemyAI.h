#pragma once
// Knocks away what an enemy drives into: an object tagged "enemy" is thrown sideways, up and
// spinning, and gone half a second later. Its health feeds the small health bar `healthBar`.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

class EnemyAI : public engine::Behaviour {
public:
    HG_COMPONENT(EnemyAI)
    static constexpr float kKnockedAwaySeconds = 0.5f; // game time
    static constexpr float kStartHealth = 100.f;

    HG_FIELD(float, power_up, 100.f);
    HG_FIELD(float, power_forward, 100.f);
    HG_FIELD(float, torque, 100.f);
    HG_FIELD(float, turn, 360.f);
    HG_FIELD(engine::Ref<engine::Animator>, anim_don);
    // The enemy's shooting controller, switched off by disableShooting.
    HG_FIELD(engine::Ref<engine::Behaviour>, esc);
    HG_FIELD(engine::Ref<engine::GameObject>, enemy);
    HG_FIELD(engine::Ref<engine::Rigidbody>, rb);
    HG_FIELD(float, health, 0.f);
    HG_FIELD(bool, once, true);

    static void describe(engine::Operations<EnemyAI>& ops);

    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void disableShooting();

private:
    engine::Routine hehe();
};
