#pragma once
// On the player's car: driving into a boss's drum removes the drum, plays the car's burn sound
// and sets the car's body on fire for two and a half seconds. The drum does not hurt.
#include "engine/core/Engine.h"

class PlayerDrumCollDetect : public engine::Behaviour {
public:
    HG_COMPONENT(PlayerDrumCollDetect)
    static constexpr float kDrumGone = 0.1f, kBodyFire = 2.5f;

    HG_FIELD(engine::Ref<engine::GameObject>, CollidingDrum);

    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine drumSequence();
};
