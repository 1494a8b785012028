#pragma once
// The player car's one health pool. Every hit the game lets through lowers it and the health bar;
// the hit that empties it blows the car up and hands the lost level to the player handler.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

#include <vector>

#include "game/gameplay/VX_PlayerHandler.h"

class DamageManager : public engine::Behaviour {
public:
    HG_COMPONENT(DamageManager)
    HG_FIELD(std::vector<engine::AudioClipPtr>, HitSound);
    HG_FIELD(engine::Template, Effect);
    HG_FIELD(engine::Ref<engine::GameObject>, BodyFireEffect);
    HG_FIELD(float, HP, 100.f);
    HG_FIELD(engine::Ref<VX_PlayerHandler>, PlayerHandler);

    static inline engine::Ref<DamageManager> Instance;

    static void describe(engine::Operations<DamageManager>& ops);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ApplyDamageToPlayer(float damage);
    void Dead();
    void BodyFire();
};
