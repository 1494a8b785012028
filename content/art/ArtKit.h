#pragma once
// What the art files are written with: the engine names they use bare, the palette, and the
// seeded generator that varies shapes and places things.
#include "content/art/Palette.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace pal = palette;

// The same seed gives the same piece, and the same scenery, on every run.
struct Scatter {
    unsigned s;
    explicit Scatter(unsigned seed) : s(seed * 747796405u + 2891336453u) {}
    float next() {
        s = s * 1664525u + 1013904223u;
        return float((s >> 8) & 0xFFFF) / 65535.f;
    }
    float range(float a, float b) { return a + (b - a) * next(); }
    float side() { return next() < 0.5f ? -1.f : 1.f; }
    // A seed for a piece placed by this generator.
    unsigned seed() { return s >> 4; }
};

} // namespace content::art
