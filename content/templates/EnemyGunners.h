#pragma once
// The gunmen at an enemy car's side windows.
#include "content/art/Vehicles.h"
#include "engine/core/Engine.h"

namespace content::enemy {

// Side windows that come down, gunmen who lean out with their rifles and the muzzle flares of
// their bursts, in the rhythm of an EnemyShootingController on `car`.
void windowGunners(engine::GameObject& car, art::CarShape shape);

} // namespace content::enemy
