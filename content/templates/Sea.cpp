#include "content/templates/Sea.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/SeaSide.h"

#include <cmath>
#include <numbers>

namespace content {
namespace {
using engine::Color;
using engine::Vector3;

constexpr float kCell = 3.f; // along the road
constexpr int kRepeat = 8;   // cells after which the swell repeats along the road
constexpr float kPeriod = kCell * float(kRepeat);
constexpr float kSwell = 0.14f; // how far a corner of the grid rises or falls
// The columns out from the shore: fine by the beach, wider and wider out to the horizon.
struct Band {
    float width;
    int columns;
};
constexpr Band kBands[] = {{3.f, 8}, {6.f, 6}, {15.f, 6}, {45.f, 6}};
const Color kShallow{0.2f, 0.56f, 0.6f, 1.f};
const Color kDeep{0.05f, 0.22f, 0.4f, 1.f};
const Color kSurf{0.88f, 0.94f, 0.95f, 1.f};

// A height for every corner of the grid that repeats every kRepeat cells along the road, so the
// stretch can be as long as wanted and still looks like one swell.
float swell(int i, int j) {
    constexpr float k = 2.f * std::numbers::pi_v<float> / float(kRepeat);
    const float a = std::sin(float(i) * 1.7f + float(j) * k) * 0.6f;
    const float b = std::sin(float(i) * 0.55f - float(j) * 3.f * k + 1.3f) * 0.4f;
    return (a + b) * kSwell;
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

// The swell reaches a whole repeat further than the sea, since it is laid back by up to that much.
engine::MeshPtr swellMesh() {
    const int along = int(std::ceil((kSeaLength + kPeriod) / kCell));
    std::vector<float> xs{0.f};
    for (const Band& band : kBands)
        for (int c = 0; c < band.columns; ++c)
            xs.push_back(xs.back() - band.width);
    engine::MeshBuilder b;
    auto corner = [&](int i, int j) { return Vector3{xs[size_t(i)], swell(i, j), float(j) * kCell}; };
    for (int i = 0; i + 1 < int(xs.size()); ++i) {
        // Lighter by the shore, deep blue further out; each facet takes the light on its own slope.
        b.color(mix(kShallow, kDeep, std::min(1.f, -xs[size_t(i)] / 20.f)));
        for (int j = 0; j < along; ++j) {
            const Vector3 p00 = corner(i, j), p10 = corner(i + 1, j), p01 = corner(i, j + 1),
                          p11 = corner(i + 1, j + 1);
            b.triangle(p00, p11, p01); // clockwise seen from above
            b.triangle(p00, p10, p11);
        }
    }
    // Surf riding the swell where it runs up the beach, ragged on its sea side.
    b.color(kSurf);
    constexpr float kFrom = 0.6f, kLift = 0.06f;
    for (int j = 0; j < along; ++j) {
        const float z0 = float(j) * kCell, z1 = z0 + kCell;
        const float lap0 =
            1.7f + 0.5f * std::sin(float(j) * 2.f * std::numbers::pi_v<float> * 3.f / float(kRepeat));
        const float lap1 =
            1.7f + 0.5f * std::sin(float(j + 1) * 2.f * std::numbers::pi_v<float> * 3.f / float(kRepeat));
        auto at = [](float x, int j, float z) {
            // On the first column's facets, a little over them.
            const float t = -x / kBands[0].width;
            return Vector3{x, swell(0, j) + (swell(1, j) - swell(0, j)) * t + kLift, z};
        };
        b.quad(at(-kFrom, j, z0), at(-lap0, j, z0), at(-lap1, j + 1, z1), at(-kFrom, j + 1, z1));
    }
    return b.share("Sea");
}
} // namespace

engine::GameObject& sea(engine::Transform& parent, Vector3 at) {
    auto& go = engine::createObject("Sea", &parent);
    go.transform().setLocalPosition(at);
    auto& water = go.add<SeaWater>();
    water.length = kSeaLength;
    water.drainedBelow = kSeaDrained;
    water.period = kPeriod;
    auto& swellGo = engine::createObject("Swell", &go.transform());
    static const auto mesh = swellMesh();
    swellGo.add<engine::MeshFilter>().mesh = mesh;
    auto material = engine::makeMaterial("Sea", Color::white());
    swellGo.add<engine::MeshRenderer>().setSharedMaterial(material);
    water.swell = &swellGo.transform();
    return go;
}

} // namespace content
