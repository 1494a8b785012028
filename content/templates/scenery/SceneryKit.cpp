#include "content/templates/scenery/SceneryKit.h"

#include "content/art/Palette.h"

namespace content::scenery {

engine::Transform& sceneryFrame(engine::GameObject& root) {
    auto& frame = engine::createObject("Scenery", &root.transform());
    // Undoes the root's half turn and its place across the road.
    frame.transform().setLocalPosition({kCopyX, 0.f, 0.f});
    frame.transform().setLocalRotation(engine::Quaternion::euler(0.f, 180.f, 0.f));
    return frame.transform();
}

engine::MeshPtr ground(const std::string& name, engine::Color color, float length) {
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
                b.color(art::palette::shade(color, 1.f - 0.06f * float(i * 7 % 5) / 4.f));
                const float lo = std::min(x0, x1), hi = std::max(x0, x1);
                b.quad({lo, kTop, z}, {lo, kTop, z1}, {hi, kTop, z1}, {hi, kTop, z});
            }
    return b.share(name);
}

std::vector<engine::MeshPtr> stretches(const std::string& name, int count,
                                       const std::function<void(engine::MeshBuilder&, int)>& fill) {
    std::vector<engine::MeshPtr> out;
    for (int i = 0; i < count; ++i) {
        engine::MeshBuilder b;
        fill(b, i);
        out.push_back(b.share(name + std::to_string(i)));
    }
    return out;
}

void layStretches(engine::Transform& frame, const std::vector<engine::MeshPtr>& variants, float stretch,
                  float length, int offset) {
    if (variants.empty()) return;
    int i = 0;
    for (float z = 0.f; z + 0.5f < length; z += stretch, ++i)
        art::show("Stretch" + std::to_string(i), variants[size_t(i + offset) % variants.size()],
                  {0.f, 0.f, z}, &frame);
}

} // namespace content::scenery
