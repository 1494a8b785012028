#pragma once
// The helicopter's gunfire: every round of its particle stream that reaches the player's car
// costs half a point of health and shakes the car.
#include "game/combat/DamageBase.h"

class HelicopterDamage : public DamageBase {
public:
    HG_COMPONENT(HelicopterDamage)
    static constexpr float kDamagePerRound = 0.5f;

    static inline engine::Ref<HelicopterDamage> Instance;

    static void describe(engine::Operations<HelicopterDamage>& ops) { ops.inherit<DamageBase>(); }
    void start() override { Instance = this; }
    void onDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
    void onParticleTrigger() override { hitPlayer(); }
    void onParticleCollision(engine::GameObject&) override { hitPlayer(); }

private:
    void hitPlayer();
};
