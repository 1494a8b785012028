#pragma once
// What a player car carries for nitro and the road's hazards: two exhausts with smoke, boost
// flames and their roar, and the detectors of the boss's drums and of fire, with the flames that
// fire sets on the car.
#include "engine/core/Engine.h"

namespace content {

void fitExhausts(engine::GameObject& car, engine::Vector3 bodySize);
void fitHazardDetectors(engine::GameObject& car, engine::Vector3 bodySize);

} // namespace content
