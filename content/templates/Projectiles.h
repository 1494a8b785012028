#pragma once
// What the player's guns fire and throw out: machine-gun bullets, the two kinds of missile, muzzle
// flashes with their report, and the spent casings.
#include "engine/core/Template.h"

namespace content {

// How fast the projectiles fly (m/s); the car's guns lead their targets by it.
inline constexpr float kPlayerBulletSpeed = 240.f; // fast enough that the car's own speed does not matter
inline constexpr float kMissileStartSpeed = 70.f;
inline constexpr float kMissileTopSpeed = 110.f;
inline constexpr float kMissileAverageSpeed = 85.f; // over the first half second

const engine::Template& playerBullet();
const engine::Template& simpleMissile();
const engine::Template& heliMissile();
const engine::Template& gunFlash();
const engine::Template& missileFlash();
const engine::Template& bulletCasing();

} // namespace content
