#pragma once
// The eight player cars "Car1" to "Car8", registered by name for the car list asset.
#include "engine/core/Template.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace content {

// Registers the car templates (once; later calls do nothing).
void registerCarTemplates();
const std::vector<engine::Template>& carTemplates();
// The body of car `index` (0 to 7) as the road shows it, shared with every copy; null past the
// list. The garage's turntable shows the same body.
engine::MeshPtr carBody(int index);

} // namespace content
