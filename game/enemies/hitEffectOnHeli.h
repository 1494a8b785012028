#pragma once
// On the part of a ship or helicopter that explosions reach: the effect an explosion leaves
// burning on it.
#include "engine/core/Engine.h"

class hitEffectOnHeli : public engine::Behaviour {
public:
    HG_COMPONENT(hitEffectOnHeli)
    HG_FIELD(engine::Template, HitEffect);

    static inline engine::Ref<hitEffectOnHeli> Instance;

    static void describe(engine::Operations<hitEffectOnHeli>& ops) {
        ops.operation("DamageHealth", &hitEffectOnHeli::DamageHealth);
    }
    void start() override { Instance = this; }
    void onDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
    // Kept for what may be bound to it; the explosion does the damage itself.
    void DamageHealth() {}
};
