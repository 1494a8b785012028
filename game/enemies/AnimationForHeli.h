#pragma once
// The attack helicopter of the helicopter line. Its animator flies it in, strafes and comes again;
// the clips' events tell this component where the flight has got to. Once it is in front of the
// player it stops, turns to the car and blinks its warning lamp while its gun keeps its rhythm.
// Bullets only bring down the health display; an explosion (a missile) plays the destroy fall,
// whose end hands the line to the next ship or helicopter.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/enemies/PlayerFollowers.h"

class AnimationForHeli : public engine::Behaviour {
public:
    HG_COMPONENT(AnimationForHeli)
    static constexpr float kHealthPerHit = 100.f;
    static constexpr float kFullHealth = 100.f;
    static constexpr float kGunHidden = 3.f; // game time
    static constexpr float kGunShown = 5.f;  // game time
    static constexpr float kLampOn = 5.f;    // game time
    static constexpr float kLampOff = 3.f;   // game time

    HG_FIELD(engine::Ref<lookingToplayer>, This_lookingToPlayer_Instance);
    HG_FIELD(engine::Ref<engine::Animator>, This_Animator_Instance);
    HG_FIELD(engine::Ref<engine::Slider>, health);
    HG_FIELD(bool, OnOff, false);
    HG_FIELD(engine::Ref<engine::GameObject>, Gun);
    HG_FIELD(engine::Ref<engine::AudioSource>, audioSource);

    static inline engine::Ref<AnimationForHeli> Instance;

    static void describe(engine::Operations<AnimationForHeli>& ops);

    void start() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Clip events.
    void Infornt();
    void FireOn();
    void FireOff();
    void AgainCome();
    void FullDestry();
    // Explosion damage.
    void Destroy_heli();
    void ApplyHealth();
    void PlayHeliSound();

private:
    engine::Routine Wait_For_Shooting();
    engine::Routine OnOffGun();
    void showChild(size_t index, bool on);
    bool blinking_ = false;
};
