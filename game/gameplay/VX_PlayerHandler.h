#pragma once
// The game's side of a player car: announces the car, starts its engine, puts it back on the road
// when it gets stuck or thrown off, counts the enemies the player destroyed, plays hit effects and
// the burn sound, and performs the player's death. A car in a scene without the driving HUD's
// dashboard (the garage) carries this handler switched off.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/VX_RoadPooling.h"

#include <string>
#include <vector>

class VX_PlayerHandler : public engine::Behaviour {
public:
    HG_COMPONENT(VX_PlayerHandler)
    static inline engine::Ref<VX_PlayerHandler> Instance;
    static inline engine::Event<VX_PlayerHandler&> OnPlayerSpawned;
    static inline engine::Event<VX_PlayerHandler&> OnPlayerDied;

    // Recovery rule: slower than this (km/h), or further than these from the road centre.
    static constexpr float kStuckSpeed = 5.f;
    static constexpr float kMaxSide = 30.f;
    static constexpr float kMaxHeight = 10.f;
    static constexpr float kRecoverAhead = 10.f;
    static constexpr float kRecoverHeight = 2.f;
    static constexpr float kRecoverSpeed = 10.f;
    // A car held under this speed (km/h) this long (game seconds) is stuck as well: nosed into a
    // stopped van, it pushes it along for ever just over the stuck speed.
    static constexpr float kHeldSlowSpeed = 15.f;
    static constexpr float kHeldSlowFor = 3.f;
    static constexpr float kDeathDelay = 0.1f;
    static constexpr int kHitEffects = 8;

    HG_FIELD(engine::Ref<engine::VehicleController>, carController);
    HG_FIELD(engine::Ref<VX_RoadPooling>, roadPooling);
    HG_FIELD(engine::Ref<engine::Rigidbody>, rigid);
    HG_FIELD(std::vector<engine::Template>, EffectOfHit);
    HG_FIELD(engine::Ref<engine::AudioSource>, BurnAudio);
    HG_FIELD(std::vector<engine::AudioClipPtr>, BurnVoices);
    HG_FIELD(engine::Ref<engine::GameObject>, BoostAir);
    HG_FIELD(engine::Ref<engine::GameObject>, Simple_Missile);
    HG_FIELD(engine::Ref<engine::GameObject>, Heli_Missile);
    HG_FIELD(bool, gameOver, false);
    HG_FIELD(float, speed, 0.f);
    HG_FIELD(int, EnemiesKilled, 0);

    static void describe(engine::Operations<VX_PlayerHandler>& ops);

    // The controller of the car the player drives: the live, enabled handler's car; null in a scene
    // without one (the garage's car is scenery). Input, cameras and the HUD find the car here, never
    // as "some vehicle controller", so enemy and traffic cars cannot take them over.
    static engine::VehicleController* playerCar();

    // The gameplay controller's gameStarted; false without a controller.
    bool gameStarted() const;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void HPZero();
    void OnGameOver(float delayTime);
    void EffectOn();
    void PlayBurnSound();

private:
    void recoverIfStuck();
    float heldSlow_ = 0.f; // game seconds under kHeldSlowSpeed, in a row
    // Hit effects that hide when spent, by template, to be shown again on a later hit.
    struct KeptEffect {
        std::string look;
        engine::Ref<engine::GameObject> object;
    };
    std::vector<KeptEffect> keptEffects_;
};
