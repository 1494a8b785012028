#pragma once
// Blasts: the explosion of a car or a missile (flash, fire, smoke, debris, a shove and its sound)
// and the small spark of a bullet or missile striking.
#include "engine/core/Template.h"

namespace content {

const engine::Template& explosionEffect();
const engine::Template& missileHitEffect();

} // namespace content
