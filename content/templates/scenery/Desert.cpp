// Desert: sand and scrub beside the road with cacti, rocks, poles and a faded billboard; further
// off, dunes and banded mesas in the haze. Two chains: the road's and the far land's.
#include "content/art/Landscape.h"
#include "content/templates/scenery/SceneryKit.h"

namespace content::scenery {
namespace {
// A third of the 930 piece is 310, so layLand sets three stretches, at 0, 310 and 620, and the two
// variants run 0, 1, 0.
constexpr float kFarStretch = kDesertFarLength / 3.f;
const Color kGround{0.84f, 0.72f, 0.5f, 1.f};
const Color kScrub{0.55f, 0.52f, 0.3f, 1.f};
// The far chain's copy offsets (its DesertEnvRecreate settings).
constexpr float kFarX = kCopyX, kFarY = 0.f, kFarZ = kDesertFarLength;
// The half width is half of the widest mesa drawn in fillFar, 90. Taken from kMesasFrom it gives
// 155, the nearest a mesa's edge can come to the road's middle.
constexpr float kMesasFrom = 200.f, kMesaHalfWidth = 45.f;
const Shore kShore{pal::shade(kGround, 1.04f), pal::shade(kGround, 0.82f), pal::sandRock, false, true};

// Runs twice for each variant, once per look, from the same seed. The draws must not depend on the
// look, or the side away from the sea would change when the looks are switched.
void fillRoad(Lay& lay, int variant) {
    Scatter r(unsigned(variant) + 71u);
    for (float side : {-1.f, 1.f}) {
        auto& b = lay.land(side);
        for (int i = 0; i < 12; ++i)
            b.mesh(*art::cactus(r.seed()),
                   {side * r.range(kRoadEdge + 3.f, 70.f), 0, r.range(0.f, kRoadStretch)});
        for (int i = 0; i < 8; ++i)
            b.mesh(*art::rock(r.seed(), true),
                   {side * r.range(kRoadEdge + 2.f, 80.f), 0, r.range(0.f, kRoadStretch)},
                   engine::Quaternion::euler(0, r.range(0.f, 360.f), 0), Vector3::one() * r.range(0.8f, 2.f));
        for (int i = 0; i < 14; ++i)
            art::bush(b, {side * r.range(kRoadEdge + 1.f, 60.f), 0, r.range(0.f, kRoadStretch)},
                      r.range(0.6f, 1.2f), pal::shade(kScrub, r.range(0.8f, 1.15f)), r.seed());
    }
    // Poles stand at 10, 61.6 and 113.2 of the 155 stretch. The next stretch's first pole comes
    // 51.8 further on, so the spacing holds across the seam.
    for (float z = 10.f; z < kRoadStretch; z += 51.6f)
        art::telegraphPole(lay.land(1.f), {kRoadEdge + 5.f, 0, z});
    // Variant 1 is laid as stretches 1 and 4 of the six, so the billboard stands at 235 and 700
    // along the piece. It is on the sea's side and drops out of the coast look.
    if (variant == 1)
        art::billboard(lay.land(-1.f), {-(kRoadEdge + 14.f), 0, 80.f}, Color(0.8f, 0.45f, 0.25f, 1.f));
}

void fillFar(Lay& lay, int variant) {
    Scatter r(unsigned(variant) + 91u);
    for (float side : {-1.f, 1.f}) {
        // Dunes go through land(), so the coast look loses those on the sea's side, however far
        // out they are.
        for (int i = 0; i < 4; ++i)
            art::dune(lay.land(side), {side * r.range(90.f, 160.f), -0.2f, r.range(0.f, kFarStretch)},
                      {r.range(40.f, 70.f), r.range(6.f, 14.f), r.range(50.f, 90.f)}, r.seed());
        for (int i = 0; i < 2; ++i)
            // Off the coast, the mesas stand out of the sea.
            art::mesa(lay.island(side, kMesasFrom - kMesaHalfWidth),
                      {side * r.range(kMesasFrom, 360.f), -1.f, r.range(0.f, kFarStretch)},
                      r.range(50.f, kMesaHalfWidth * 2.f), r.range(35.f, 70.f), r.seed());
    }
}

void buildRoad(engine::GameObject& root) {
    // Built on the first call only; later copies of the piece share these meshes.
    static const Land look =
        land("Desert", kRoadPieceLength, kRoadStretch, kRoadVariants, fillRoad, kGround, kShore);
    layLand(root, look);
    recreationTrigger<DesertReCreateRoad>(root, kRoadPieceLength, desertRoadPiece());
}

void buildFar(engine::GameObject& root) {
    // No ground or shore is passed: the road chain's ground already reaches out under the dunes
    // and mesas.
    static const Land look = land("DesertFar", kDesertFarLength, kFarStretch, 2, fillFar);
    layLand(root, look);
    auto& env = recreationTrigger<DesertEnvRecreate>(root, kDesertFarLength, desertFarPiece());
    // The z step equals the piece's length, so far pieces follow each other without a gap or
    // overlap.
    env.x = kFarX, env.y = kFarY, env.z = kFarZ;
}
} // namespace

const engine::Template& desertRoadPiece() {
    static const engine::Template t{"DesertRoadPiece", buildRoad};
    return t;
}

const engine::Template& desertFarPiece() {
    static const engine::Template t{"DesertFarPiece", buildFar};
    return t;
}

} // namespace content::scenery
