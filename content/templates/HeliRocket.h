#pragma once
// The support gunship's rocket: it flies at the newest enemy car and blows up on it.
#include "engine/core/Template.h"

namespace content {

const engine::Template& heliRocket();

} // namespace content
