#pragma once
// Short-lived effects: the eight hit effects a player car plays when it is hit.
#include "engine/core/Template.h"

#include <vector>

namespace content {

const std::vector<engine::Template>& hitEffects();

} // namespace content
