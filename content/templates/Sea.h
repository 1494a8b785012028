#pragma once
// The sea beside the road that the gun ship sails on: a faceted swell that catches the light,
// shallow water along the shore and deep blue out to the horizon, with surf where it meets the
// beach. The land on its side of the road turns to coast wherever it reaches (SeaSide).
#include "engine/core/Engine.h"

namespace content {

inline constexpr float kSeaLevel = 0.15f;    // world height of the water: just under the road's edge
inline constexpr float kSeaShore = -10.3f;   // its near edge, under the bank's crest beside the road
inline constexpr float kSeaLength = 460.f;   // along the road
inline constexpr float kSeaDrained = -0.25f; // once under this, it has gone from sight
// The sea under `parent`, its near end's corner on the shore at local `at`: it runs along +z and
// reaches out to -x.
engine::GameObject& sea(engine::Transform& parent, engine::Vector3 at);

} // namespace content
