#pragma once
// Physics layers the game's queries search by. Everything else stays on the default layer 0; the
// traffic layer lives in the game's properties (VX_GameProperties::_trafficLayer).
namespace game::layers {

// The player's car: what enemy guns look for.
inline constexpr int kPlayerCar = 8;

constexpr int mask(int layer) { return 1 << layer; }

} // namespace game::layers
