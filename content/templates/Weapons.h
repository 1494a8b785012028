#pragma once
// The player car's armament: its health, the two machine guns "GunHandleL" and "GunHandleR" on
// the roof, the ordinary and the anti-aircraft missile pods, the boost flame and the body fire.
#include "engine/core/Engine.h"

class VX_PlayerHandler;

namespace content {

// Fits a car whose body is `size` (width, height, length) with everything it fights with.
void fitWeapons(engine::GameObject& car, engine::Vector3 size, VX_PlayerHandler& handler);

} // namespace content
