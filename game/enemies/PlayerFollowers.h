#pragma once
// Small helpers that keep a piece of an enemy turned to the player's car or level with it.
#include "engine/core/Engine.h"

// Turns to the player's car with the road's forward as its up (a flat marker on the ground).
class lookToPlayer : public engine::Behaviour {
public:
    HG_COMPONENT(lookToPlayer)
    void update() override;
};

// Turns to the player's car, upright.
class lookingToplayer : public engine::Behaviour {
public:
    HG_COMPONENT(lookingToplayer)
    void update() override;
};

// Turns to whatever carries the "Player" tag, looked for anew every frame.
class lookat : public engine::Behaviour {
public:
    HG_COMPONENT(lookat)
    HG_FIELD(engine::Ref<engine::Transform>, Player);
    void update() override;
};

// Rides on the road's centre line level with the player's car.
class MoveWithPlayerCar : public engine::Behaviour {
public:
    HG_COMPONENT(MoveWithPlayerCar)
    void lateUpdate() override;
};
