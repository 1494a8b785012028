#include "content/templates/Sea.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <string>

namespace content {
namespace {
using engine::Color;
using engine::Vector3;

constexpr float kCell = 3.f;    // of the swell's grid
constexpr float kSwell = 0.14f; // how far a corner of the grid rises or falls
const Color kShallow{0.14f, 0.44f, 0.56f, 1.f};
const Color kDeep{0.05f, 0.22f, 0.4f, 1.f};
const Color kSurf{0.86f, 0.93f, 0.95f, 1.f};

// A height for every corner of the grid that repeats along the road every few cells, so the
// stretch can be as long as wanted and still looks like one swell.
float swell(int i, int j) {
    const float a = std::sin(float(i) * 1.7f + float(j) * 0.9f) * 0.6f;
    const float b = std::sin(float(i) * 0.55f - float(j) * 2.3f + 1.3f) * 0.4f;
    return (a + b) * kSwell;
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

engine::MeshPtr seaMesh() {
    const float width = kSeaWidth, length = kSeaLength;
    const int across = int(std::ceil(width / kCell)), along = int(std::ceil(length / kCell));
    engine::MeshBuilder b;
    auto corner = [&](int i, int j) { return Vector3{-float(i) * kCell, swell(i, j), float(j) * kCell}; };
    for (int i = 0; i < across; ++i) {
        // Lighter by the shore, deep blue further out; each facet takes the light on its own slope.
        const Color tone = mix(kShallow, kDeep, std::min(1.f, float(i) / 3.f));
        b.color(tone);
        for (int j = 0; j < along; ++j) {
            const Vector3 p00 = corner(i, j), p10 = corner(i + 1, j), p01 = corner(i, j + 1),
                          p11 = corner(i + 1, j + 1);
            b.triangle(p00, p11, p01); // clockwise seen from above
            b.triangle(p00, p10, p11);
        }
    }
    // Surf where the sea meets the shore.
    b.color(kSurf);
    for (int j = 0; j < along; ++j) {
        const float z0 = float(j) * kCell, z1 = z0 + kCell;
        const float lap = 0.6f + 0.4f * std::sin(float(j) * 1.1f);
        b.quad({0.f, 0.08f, z0}, {-lap, 0.08f, z0}, {-lap, 0.08f, z1}, {0.f, 0.08f, z1});
    }
    return b.share("Sea");
}
} // namespace

engine::GameObject& sea(engine::Transform& parent, float shore, float from) {
    auto& go = engine::createObject("Sea", &parent);
    go.transform().setLocalPosition({shore, 0.f, from});
    static const auto mesh = seaMesh();
    go.add<engine::MeshFilter>().mesh = mesh;
    auto material = engine::makeMaterial("Sea", Color::white());
    go.add<engine::MeshRenderer>().setSharedMaterial(material);
    return go;
}

} // namespace content
