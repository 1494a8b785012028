#include "content/templates/scenery/SceneryKit.h"

#include "content/art/Scenery.h"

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

// The shore along a coast stretch, in the frame's axes (-x is the sea's side): a sand bank from
// the road's edge into the water with boulders along it, or a concrete quay, then the flat sea
// floor out to the ground's end with a few rocks standing out of the sea.
void shore(engine::MeshBuilder& b, const Shore& look, float length, unsigned seed) {
    Scatter r(seed);
    constexpr float kStep = 5.f;
    constexpr float kFloor = -0.02f; // over the ground, under the lowest swell
    // Out from the road's middle: the bank's crest and its toe under the water, the quay's edge.
    constexpr float kCrest = kRoadEdge + 0.8f, kToe = kRoadEdge + 3.f;
    constexpr float kQuay = kRoadEdge + 1.6f, kQuayTop = 0.35f;
    const float floorFrom = look.quay ? kQuay : kToe;
    if (look.quay) {
        const float bottom = kFloor - 0.6f;
        b.color(art::pal::shade(art::pal::concrete, 0.9f))
            .box({-(kRoadEdge + kQuay) * 0.5f, (kQuayTop + bottom) * 0.5f, length * 0.5f},
                 {kQuay - kRoadEdge, kQuayTop - bottom, length});
        b.color(art::pal::shade(art::pal::concrete, 0.65f))
            .box({-(kQuay - 0.15f), kQuayTop + 0.06f, length * 0.5f}, {0.3f, 0.12f, length});
        b.color(art::pal::trim);
        for (float z = r.range(4.f, 12.f); z < length; z += r.range(14.f, 24.f))
            b.cylinder({-(kQuay - 0.45f), kQuayTop + 0.3f, z}, {0, 1, 0}, 0.18f, 0.6f, 6);
    } else {
        // The bank's crest rises and falls a little from one step to the next.
        float crest0 = r.range(0.28f, 0.42f);
        for (float z = 0.f; z < length; z += kStep) {
            const float z1 = std::min(z + kStep, length), crest1 = r.range(0.28f, 0.42f);
            b.color(art::pal::shade(look.sand, 1.06f));
            b.quad({-kCrest, crest0, z}, {-kCrest, crest1, z1}, {-kRoadEdge, 0.f, z1}, {-kRoadEdge, 0.f, z});
            b.color(look.sand);
            b.quad({-kToe, kFloor, z}, {-kToe, kFloor, z1}, {-kCrest, crest1, z1}, {-kCrest, crest0, z});
            crest0 = crest1;
        }
        // Boulders along the bank, some of them in the water.
        for (float z = r.range(0.f, 3.f); z < length; z += r.range(2.f, 6.f)) {
            const float x = -r.range(kCrest - 0.4f, kToe - 0.4f), size = r.range(0.3f, 0.75f);
            b.mesh(*art::rock(r.seed(), look.deserted), {x, -0.2f, z},
                   Quaternion::euler(0, r.range(0.f, 360.f), 0), Vector3::one() * size);
        }
    }
    // The sea floor, in tiles so the fog and light follow it closely.
    constexpr float kTile = 30.f;
    int i = 0;
    for (float x = floorFrom; x < kRoadEdge + kGroundWidth; x += kTile)
        for (float z = 0.f; z < length; z += kTile, ++i) {
            const float x1 = std::min(x + kTile, kRoadEdge + kGroundWidth), z1 = std::min(z + kTile, length);
            b.color(art::pal::shade(look.floor, 1.f - 0.05f * float(i * 7 % 5) / 4.f));
            b.quad({-x1, kFloor, z}, {-x1, kFloor, z1}, {-x, kFloor, z1}, {-x, kFloor, z});
        }
    // Rocks standing out of the sea, well off the ship's course.
    for (int k = 0; k < 3; ++k) {
        const float x = -r.range(Lay::kIslandsFrom + 10.f, 160.f), size = r.range(2.5f, 6.f);
        b.color(look.rock).rock({x, size * 0.25f, r.range(0.f, length)}, {size * 1.3f, size, size * 1.1f},
                                r.seed());
    }
}

} // namespace

Land land(const std::string& name, float length, float stretch, int count, const Fill& fill,
          std::optional<engine::Color> ground, std::optional<Shore> shoreLook) {
    Land out;
    out.stretch = stretch;
    out.length = length;
    for (int i = 0; i < count; ++i) {
        Lay landLook(false), coastLook(true);
        fill(landLook, i);
        fill(coastLook, i);
        if (shoreLook) shore(coastLook.always(), *shoreLook, stretch, unsigned(i) * 97u + 5u);
        out.variants.push_back(landLook.always().share(name + "Stretch" + std::to_string(i)));
        out.coasts.push_back(coastLook.always().share(name + "Coast" + std::to_string(i)));
    }
    if (ground) out.ground = groundMesh(name + "Ground", *ground, length);
    return out;
}

LaidLand layLand(engine::GameObject& root, const Land& land) {
    auto& frame = sceneryFrame(root);
    auto& seaSide = frame.gameObject().add<SeaSide>();
    if (land.ground) art::show("Ground", land.ground, {}, &frame);
    if (land.variants.empty() || land.stretch <= 0.f) return {frame, seaSide};
    int i = 0;
    for (float z = 0.f; z + 0.5f < land.length; z += land.stretch, ++i) {
        const size_t v = size_t(i) % land.variants.size();
        auto& look = art::show("Stretch" + std::to_string(i), land.variants[v], {0.f, 0.f, z}, &frame);
        auto& coast = art::show("Coast" + std::to_string(i), land.coasts[v], {0.f, 0.f, z}, &frame);
        coast.setActive(false);
        SeaSideStretch s;
        s.Land = &look;
        s.Coast = &coast;
        s.from = z;
        s.to = z + land.stretch;
        seaSide.Stretches.push_back(s);
    }
    return {frame, seaSide};
}

} // namespace content::scenery
