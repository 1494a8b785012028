#pragma once
// Roadside landscape made in code for the four environment themes: fields, fences, farm
// buildings, hills, dunes, mesas, bushes, poles, an overpass and billboards. Each returns a mesh
// in its own space, standing on y 0; seeds vary the shapes.
#include "engine/render/MeshBuilder.h"

namespace content::art {

// A crop field `size` (x, z) wide: soil with rows of crop in `crop`.
void field(engine::MeshBuilder& b, engine::Vector3 at, engine::Vector2 size, engine::Color crop,
           unsigned seed);
// A post-and-rail fence along z, `length` long.
void fence(engine::MeshBuilder& b, engine::Vector3 at, float length);
// A farmhouse with a pitched roof, a red barn and a silo, around `at`, facing -x.
void farm(engine::MeshBuilder& b, engine::Vector3 at, unsigned seed);
// A wide, low grass hill.
void hill(engine::MeshBuilder& b, engine::Vector3 at, engine::Vector3 size, engine::Color grass,
          unsigned seed);
// A sand dune with a sharp crest along z.
void dune(engine::MeshBuilder& b, engine::Vector3 at, engine::Vector3 size, unsigned seed);
// A flat-topped rock mesa in banded sandstone.
void mesa(engine::MeshBuilder& b, engine::Vector3 at, float width, float height, unsigned seed);
// A round bush.
void bush(engine::MeshBuilder& b, engine::Vector3 at, float size, engine::Color leaf, unsigned seed);
// A wooden pole carrying two wires' cross-arm.
void telegraphPole(engine::MeshBuilder& b, engine::Vector3 at);
// A sidewalk with its kerb along z, `width` wide, `length` long, its road side at `at`.
void sidewalk(engine::MeshBuilder& b, engine::Vector3 at, float width, float length, float side);
// A roadside billboard facing -z, with a coloured poster.
void billboard(engine::MeshBuilder& b, engine::Vector3 at, engine::Color poster);
// A concrete overpass across the road: a deck `span` wide at `clearance` height on two piers.
// One that `endsAtSea` stops at its -x pier, a stair tower on the quay, instead of ramping down.
engine::MeshPtr overpass(float span, float clearance, bool endsAtSea = false);
// A small lamp for light bars.
engine::MeshPtr beaconLamp(engine::Color glow);

} // namespace content::art
