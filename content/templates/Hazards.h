#pragma once
// The road's hazards: the boss's burning drums with their dropper, and the fire that chosen
// enemies bring in and leave burning ahead of the player.
#include "engine/core/Engine.h"

namespace content {

// Fits the drum dropper on the boss's car.
void fitDrumDropper(engine::GameObject& car);
// Fits a fire hazard on an enemy's car; it leaves the car when the car appears.
void carryFire(engine::GameObject& car);

} // namespace content
