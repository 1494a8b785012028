#include "content/templates/scenery/SceneryKit.h"

namespace content::scenery {
namespace {

engine::MeshPtr groundMesh(const std::string& name, engine::Color color, float length) {
    // In tiles, so the fog and light worked out at the corners follow the land closely.
    constexpr float kTile = 30.f, kTop = -0.12f;
    engine::MeshBuilder b;
    int i = 0;
    for (float side : {-1.f, 1.f})
        for (float x = 0.f; x < kGroundWidth; x += kTile)
            for (float z = 0.f; z < length; z += kTile, ++i) {
                const float x0 = side * (kRoadEdge + x),
                            x1 = side * (kRoadEdge + std::min(x + kTile, kGroundWidth));
                const float z1 = std::min(z + kTile, length);
                b.color(art::pal::shade(color, 1.f - 0.06f * float(i * 7 % 5) / 4.f));
                const float lo = std::min(x0, x1), hi = std::max(x0, x1);
                b.quad({lo, kTop, z}, {lo, kTop, z1}, {hi, kTop, z1}, {hi, kTop, z});
            }
    return b.share(name);
}

// The frame of the piece's content, in the road's axes from the piece's start.
engine::Transform& sceneryFrame(engine::GameObject& root) {
    auto& frame = engine::createObject("Scenery", &root.transform());
    // Undoes the root's half turn and its place across the road.
    frame.transform().setLocalPosition({kCopyX, 0.f, 0.f});
    frame.transform().setLocalRotation(engine::Quaternion::euler(0.f, 180.f, 0.f));
    return frame.transform();
}

} // namespace

Land land(const std::string& name, float length, float stretch, int count, const Fill& fill,
          std::optional<engine::Color> ground) {
    Land out;
    out.stretch = stretch;
    out.length = length;
    for (int i = 0; i < count; ++i) {
        engine::MeshBuilder b;
        fill(b, i);
        out.variants.push_back(b.share(name + "Stretch" + std::to_string(i)));
    }
    if (ground) out.ground = groundMesh(name + "Ground", *ground, length);
    return out;
}

engine::Transform& layLand(engine::GameObject& root, const Land& land) {
    auto& frame = sceneryFrame(root);
    if (land.ground) art::show("Ground", land.ground, {}, &frame);
    if (land.variants.empty() || land.stretch <= 0.f) return frame;
    int i = 0;
    for (float z = 0.f; z + 0.5f < land.length; z += land.stretch, ++i)
        art::show("Stretch" + std::to_string(i), land.variants[size_t(i) % land.variants.size()],
                  {0.f, 0.f, z}, &frame);
    return frame;
}

} // namespace content::scenery
