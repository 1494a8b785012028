#pragma once
// The scenes' dressing, made from the art kit: road pieces with their ground, guard rails and
// roadside trees, the daylight sky, cameras.
#include "content/art/Vehicles.h"
#include "engine/core/Engine.h"

#include <string>

namespace content::props {

// The highway: four lanes of 3.5 m with shoulders.
inline constexpr float kLaneWidth = 3.5f;
inline constexpr int kLanes = 4;
inline constexpr float kShoulder = 1.5f;
inline constexpr float kRoadWidth = kLaneWidth * kLanes + 2 * kShoulder;
inline constexpr float kPieceLength = 100.f;

// A road piece with its solid ground, guard rails and trees, starting at z and running
// kPieceLength along +z. `seed` varies the trees.
engine::GameObject& roadPiece(const std::string& name, float z, unsigned seed,
                              engine::Transform* parent = nullptr);
// The same road with its ground and rails but only a gravel strip beside it, for scenes whose
// environment theme dresses the land around the road.
engine::GameObject& bareRoadPiece(const std::string& name, float z, engine::Transform* parent = nullptr);
// A car of the art kit as a plain object (menus, the cut scene).
engine::GameObject& carModel(const std::string& name, const art::CarLook& look, engine::Vector3 position,
                             engine::Transform* parent = nullptr);
// A sun and the sky, fog and ambient light of a clear day on the highway.
void daylight(engine::Vector3 sunEuler = {50, -30, 0});
// A camera tagged "MainCamera", framed for a 16:9 screen: a taller one sees as far to the sides.
engine::GameObject& camera(const std::string& name, engine::Vector3 position, engine::Vector3 euler,
                           float fieldOfView = 60.f, engine::Transform* parent = nullptr);

} // namespace content::props
