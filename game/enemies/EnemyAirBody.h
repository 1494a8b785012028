#pragma once
// The body of a ship or helicopter on the helicopter line: a health display that explosions
// lower (each by 100), and the fall that follows the last one. When the wreck is gone the line is
// free and the director sends the next ship or helicopter.
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

class EnemyAirBody : public engine::Behaviour {
public:
    HG_COMPONENT(EnemyAirBody)
    static constexpr float kHitPerExplosion = 100.f;
    static constexpr float kFallSeconds = 1.5f; // game time
    static constexpr float kFallSpeed = 9.f;    // units a second, down
    static constexpr float kFallSpin = 140.f;   // degrees a second

    HG_FIELD(engine::Ref<engine::Slider>, health);
    // The object that goes when the wreck has fallen (the enemy's root).
    HG_FIELD(engine::Ref<engine::GameObject>, wreck);
    HG_FIELD(engine::Template, Effect);
    HG_FIELD(bool, destroyed, false);

    static void describe(engine::Operations<EnemyAirBody>& ops);

    void ApplyHealth();
    void Destroy_heli();
    void FullDestry();

private:
    engine::Routine fall();
    bool reported_ = false;
};
