#pragma once
// Keeps a car-line enemy level with the player's car and runs its fight: 2.5 seconds of quiet
// opened by a taunt, then 3 seconds with its guns out, over and over. The template's animator
// does the rest of the moving (coming up beside the player, weaving, falling back). Bike riders
// pick the side they fire to by where their bike is.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <vector>

class MoveWithPlayerEnemyCar : public engine::Behaviour {
public:
    HG_COMPONENT(MoveWithPlayerEnemyCar)
    // The pursuit car created last.
    static inline engine::Ref<MoveWithPlayerEnemyCar> Instance;

    static constexpr float kQuietSeconds = 2.5f;  // game time
    static constexpr float kFiringSeconds = 3.f;  // game time
    static constexpr float kTauntDelay = 0.11f;   // game time
    static constexpr float kFireRightUpTo = 19.f; // world x of a bike
    static constexpr float kFireLeftFrom = 20.f;

    HG_FIELD(std::vector<engine::AudioClipPtr>, Voice);
    HG_FIELD(engine::Ref<engine::AudioSource>, PlaySource);
    HG_FIELD(engine::Ref<engine::GameObject>, Gun);
    HG_FIELD(engine::Ref<engine::GameObject>, Gun2);
    HG_FIELD(engine::Ref<engine::Animator>, BikeAnimation);
    HG_FIELD(engine::Ref<engine::Animator>, BikeAnimation2);
    HG_FIELD(engine::Ref<engine::GameObject>, Bikeline);
    HG_FIELD(engine::Ref<engine::GameObject>, Bikeline2);
    HG_FIELD(engine::Ref<engine::Animator>, MainAnimator);
    HG_FIELD(bool, startfire, false);

    static void describe(engine::Operations<MoveWithPlayerEnemyCar>& ops);

    void awake() override;
    void start() override;
    void update() override;

    void StartSideAnimation(bool ConditionTrigger);
    void PlaySound();

private:
    engine::Routine WaitForSoundPlay();
    engine::Routine Wait_For_Shooting();
    engine::Routine PlaySoundCoroutine();
    void hideGuns();
    void chooseFireSide(const engine::Ref<engine::GameObject>& bike,
                        const engine::Ref<engine::Animator>& rider);
};
