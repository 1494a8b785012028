#pragma once
// The environment pieces of the four themes. Each piece is a template that lays its successor
// ahead of the car and removes itself behind it; the scene lays the first piece of each chain.
#include "engine/core/Template.h"

namespace content::scenery {

// The chain steps the recreation triggers use; the pieces are built to these lengths.
inline constexpr float kRoadPieceLength = 930.f;
inline constexpr float kJunglePieceLength = 3400.f;
inline constexpr float kDesertFarLength = 930.f;
// Where the first piece of each chain starts, behind the spawn point so the camera sees land.
inline constexpr float kFirstPieceStart = -60.f;

// Green country: fields, fences, farms, pines and hills; ReCreateRoad, 930 a piece.
const engine::Template& greenCountryPiece();
// Jungle: dense palms, bushes and green hills; JungleRerCreate, 3400 a piece.
const engine::Template& junglePiece();
// Desert near the road: sand, cacti, rocks and poles; DesertReCreateRoad, 930 a piece.
const engine::Template& desertRoadPiece();
// Desert far off: dunes and mesas in the haze; DesertEnvRecreate, its own offsets.
const engine::Template& desertFarPiece();
// City: sidewalks, street lamps, buildings, an overpass with a light bar; CityRecreateRoad.
const engine::Template& cityPiece();

} // namespace content::scenery
