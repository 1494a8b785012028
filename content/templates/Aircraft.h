#pragma once
// The helicopter line's enemies: the gun ship and the attack helicopter. They fly in ahead of the
// player and keep station there; a missile's explosion brings them down.
#include "engine/core/Engine.h"

namespace content {

struct AircraftTemplates {
    engine::Template ship, helicopter;
};
const AircraftTemplates& aircraftTemplates();

} // namespace content
