#pragma once
// The helicopter line's enemies: the gun ship and the attack helicopter. Their animators fly
// them in ahead of the player; a missile's explosion brings them down.
#include "engine/core/Engine.h"

namespace content {

struct AircraftTemplates {
    engine::Template ship, helicopter;
};
const AircraftTemplates& aircraftTemplates();

} // namespace content
