#include "content/art/HeavyVehicles.h"

#include "content/art/Palette.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;
namespace pal = palette;

namespace {
void wheels(MeshBuilder& b, float halfWidth, std::initializer_list<float> axles) {
    for (float z : axles)
        for (float side : {-1.f, 1.f}) {
            b.color(pal::rubber).cylinder({side * halfWidth, 0.5f, z}, {1, 0, 0}, 0.5f, 0.4f, 10);
            b.color(pal::hub).cylinder({side * (halfWidth + 0.01f), 0.5f, z}, {1, 0, 0}, 0.25f, 0.41f, 8);
        }
}
} // namespace

engine::MeshPtr boxTruck(Color cab, Color cargo) {
    MeshBuilder b;
    const float w = kTruckSize.x, half = w * 0.5f, len = kTruckSize.z;
    // Chassis, cab at the front, cargo box behind.
    b.color(pal::trim).box({0, 0.75f, 0}, {w - 0.3f, 0.4f, len});
    const float cabZ = len * 0.5f - 1.2f;
    b.color(cab).taperedBox({0, 1.85f, cabZ}, {w, 2.3f, 2.4f}, {0.05f, 0.3f}, -0.2f);
    b.color(pal::glass).box({0, 2.3f, cabZ + 1.1f}, {w - 0.3f, 0.9f, 0.25f});
    for (float side : {-1.f, 1.f})
        b.color(pal::glass).box({side * (half + 0.01f), 2.3f, cabZ + 0.2f}, {0.04f, 0.7f, 1.f});
    b.color(pal::headlight);
    for (float side : {-1.f, 1.f})
        b.box({side * (half - 0.35f), 1.1f, len * 0.5f + 0.01f}, {0.4f, 0.25f, 0.04f});
    b.color(pal::shade(pal::steel, 0.7f)).box({0, 1.05f, len * 0.5f + 0.05f}, {w - 0.2f, 0.3f, 0.12f});
    const float boxLen = len - 3.f;
    b.color(cargo).box({0, 2.25f, -len * 0.5f + boxLen * 0.5f}, {w, 2.9f, boxLen});
    b.color(pal::shade(cargo, 0.8f)).box({0, 3.72f, -len * 0.5f + boxLen * 0.5f}, {w + 0.04f, 0.06f, boxLen});
    b.color(pal::taillight);
    for (float side : {-1.f, 1.f})
        b.box({side * (half - 0.25f), 0.95f, -len * 0.5f - 0.01f}, {0.3f, 0.2f, 0.04f});
    wheels(b, half - 0.15f, {len * 0.5f - 1.6f, -len * 0.5f + 2.2f, -len * 0.5f + 1.f});
    return b.share("BoxTruck");
}

engine::MeshPtr bus(Color paint) {
    MeshBuilder b;
    const float w = kBusSize.x, half = w * 0.5f, len = kBusSize.z, h = kBusSize.y;
    b.color(paint).box({0, 0.35f + (h - 0.35f) * 0.5f, 0}, {w, h - 0.35f, len});
    b.color(pal::shade(paint, 0.75f)).box({0, h + 0.05f, 0}, {w - 0.4f, 0.2f, len - 1.f});
    // A band of windows down both sides, the windscreen and the route sign.
    for (float side : {-1.f, 1.f})
        b.color(pal::glass).box({side * (half + 0.01f), 2.2f, 0.4f}, {0.04f, 1.f, len - 2.4f});
    b.color(pal::glass).box({0, 2.0f, len * 0.5f + 0.01f}, {w - 0.3f, 1.4f, 0.04f});
    b.color(pal::windowLit).box({0, h - 0.3f, len * 0.5f + 0.02f}, {w - 0.8f, 0.3f, 0.04f});
    b.color(Color::white());
    for (float side : {-1.f, 1.f})
        b.box({side * (half + 0.015f), 1.2f, 0}, {0.04f, 0.15f, len - 0.5f});
    b.color(pal::headlight);
    for (float side : {-1.f, 1.f})
        b.box({side * (half - 0.3f), 0.8f, len * 0.5f + 0.01f}, {0.35f, 0.2f, 0.04f});
    b.color(pal::taillight);
    for (float side : {-1.f, 1.f})
        b.box({side * (half - 0.25f), 0.9f, -len * 0.5f - 0.01f}, {0.3f, 0.3f, 0.04f});
    wheels(b, half - 0.1f, {len * 0.5f - 2.2f, -len * 0.5f + 2.5f});
    return b.share("Bus");
}

} // namespace content::art
