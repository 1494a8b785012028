#pragma once
// Physics layers the game's queries search by. Everything else stays on the default layer 0; the
// traffic layer lives in the game's properties (VX_GameProperties::_trafficLayer).
namespace game::layers {

// The player's car: what enemy guns look for.
inline constexpr int kPlayerCar = 8;
// Triggers that only the player's car sets off, such as the one each road piece lays the next
// piece with: they meet nothing else, so the traffic, enemies and bullets inside them cost nothing.
inline constexpr int kPlayerCarTriggers = 10;
// The solid backing behind each road rail: it holds the player's car on the road when an enemy
// riding alongside squeezes it against the rail, while rounds, wrecks and traffic meet only the
// rail itself, as before.
inline constexpr int kRailBacking = 11;

constexpr int mask(int layer) { return 1 << layer; }

// The layers' collision rules of a run; the gameplay scene sets them up as it is built.
void setUpCollisions();

} // namespace game::layers
