#pragma once
// The stretch of sea beside the road that the gun ship sails on: a faceted swell that catches the
// light, deep water away from the shore and a line of surf along it.
#include "engine/core/Engine.h"

namespace content {

inline constexpr float kSeaLevel =
    0.7f; // world height of the water: over the low crops and rocks of the shore
inline constexpr float kSeaWidth = 70.f;   // out from the shore
inline constexpr float kSeaLength = 460.f; // along the road
// The sea under `parent`, its near shore running along z at local x `shore` from local z `from`,
// reaching out to -x.
engine::GameObject& sea(engine::Transform& parent, float shore, float from);

} // namespace content
