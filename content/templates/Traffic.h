#pragma once
// The highway's civilian traffic: saloons, vans, box trucks and buses, each kind with how many
// copies the traffic pool holds.
#include "game/world/VX_TrafficPooling.h"

#include <vector>

namespace content {

const std::vector<TrafficCars>& trafficKinds();

} // namespace content
