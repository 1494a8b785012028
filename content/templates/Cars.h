#pragma once
// The eight player cars "Car1" to "Car8", registered by name for the car list asset.
#include "engine/core/Template.h"

#include <vector>

namespace content {

// Registers the car templates (once; later calls do nothing).
void registerCarTemplates();
const std::vector<engine::Template>& carTemplates();

} // namespace content
