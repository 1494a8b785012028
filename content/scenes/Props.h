#pragma once
// Low-poly pieces the scenes are dressed with: road pieces with lane marks, verges, a car body,
// and objects that show a mesh.
#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"

#include <string>

namespace content::props {

// The highway: four lanes of 3.5 m, shoulders, barriers and grass verges.
inline constexpr float kLaneWidth = 3.5f;
inline constexpr int kLanes = 4;
inline constexpr float kRoadWidth = kLaneWidth * kLanes + 3.f;
inline constexpr float kPieceLength = 100.f;

// An object showing `mesh` (vertex colours, one white material).
engine::GameObject& meshObject(const std::string& name, engine::MeshPtr mesh, engine::Vector3 position = {},
                               engine::Transform* parent = nullptr);
engine::MeshPtr roadPieceMesh();
// A road piece with its solid ground, starting at z and running kPieceLength along +z.
engine::GameObject& roadPiece(const std::string& name, float z, engine::Transform* parent = nullptr);
// A car body of the given size and paint, wheels included, its base at y 0.
engine::MeshPtr carMesh(const std::string& name, engine::Vector3 size, engine::Color paint);
// A sun and the sky, fog and ambient light of a clear day on the highway.
void daylight(engine::Vector3 sunEuler = {50, -30, 0});
// A camera tagged "MainCamera".
engine::GameObject& camera(const std::string& name, engine::Vector3 position, engine::Vector3 euler,
                           float fieldOfView = 60.f, engine::Transform* parent = nullptr);

} // namespace content::props
