#pragma once
// The gun ship of the helicopter line: it sails in ahead of the player with its gun out five
// seconds of every eight. Bullets only bring down its health display; an explosion plays its
// destroy animation, whose end hands the line to the next ship or helicopter.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

class AnimationForJahaz : public engine::Behaviour {
public:
    HG_COMPONENT(AnimationForJahaz)
    static constexpr float kHealthPerHit = 100.f;
    static constexpr float kFullHealth = 100.f;
    static constexpr float kGunHidden = 3.f; // game time
    static constexpr float kGunShown = 5.f;  // game time

    HG_FIELD(engine::Ref<engine::Slider>, health);
    HG_FIELD(engine::Ref<engine::GameObject>, Gun);

    static inline engine::Ref<AnimationForJahaz> Instance;

    static void describe(engine::Operations<AnimationForJahaz>& ops);

    void start() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void AgainCome();
    void FullDestry();
    void Destroy_heli();
    void ApplyHealth();

private:
    engine::Routine firing();
};
