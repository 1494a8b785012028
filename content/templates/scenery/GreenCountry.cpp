// Green country: a road through farmland. Fences and trees along the road, crop fields behind
// them, a farm now and then, telegraph poles, and low hills on the horizon.
#include "content/art/Landscape.h"
#include "content/templates/scenery/SceneryKit.h"

namespace content::scenery {
namespace {
constexpr float kFenceX = kRoadEdge + 13.f;
constexpr float kTreeNear = kRoadEdge + 2.5f, kTreeFar = kFenceX - 1.5f;
constexpr float kFieldsFrom = kFenceX + 4.f, kFieldsTo = 150.f;
constexpr float kHillsFrom = 220.f, kHillHalfWidth = 85.f;
const Color kGround{0.38f, 0.6f, 0.26f, 1.f};
const Shore kShore{{0.88f, 0.82f, 0.62f, 1.f}, {0.66f, 0.62f, 0.5f, 1.f}, pal::shade(pal::greyRock, 0.9f)};
const Color kCrops[] = {
    {0.86f, 0.74f, 0.32f, 1.f}, {0.46f, 0.68f, 0.24f, 1.f}, {0.3f, 0.5f, 0.2f, 1.f}, {0.7f, 0.6f, 0.3f, 1.f}};

void fill(Lay& lay, int variant) {
    Scatter r(unsigned(variant) + 11u);
    for (float side : {-1.f, 1.f}) {
        auto& b = lay.land(side);
        // Trees between the road and the fence, in loose groups.
        for (float z = r.range(0.f, 6.f); z < kRoadStretch; z += r.range(6.f, 14.f)) {
            if (r.next() < 0.35f) continue;
            const float x = side * r.range(kTreeNear, kTreeFar);
            const auto tree = r.next() < 0.6f ? art::pineTree(r.seed()) : art::leafyTree(r.seed());
            b.mesh(*tree, {x, 0, z});
        }
        art::fence(b, {side * kFenceX, 0, 0}, kRoadStretch);
        // Fields behind the fence, two or three deep.
        float x0 = kFieldsFrom;
        while (x0 < kFieldsTo) {
            const float w = r.range(24.f, 48.f);
            float z0 = 2.f;
            while (z0 < kRoadStretch - 20.f) {
                const float d = std::min(kRoadStretch - z0 - 2.f, r.range(40.f, 80.f));
                art::field(b, {side * (x0 + w * 0.5f), 0, z0 + d * 0.5f}, {w - 2.f, d - 2.f},
                           kCrops[r.seed() % 4], r.seed());
                z0 += d;
            }
            x0 += w;
        }
        // A windbreak of pines behind the fields.
        for (float z = r.range(0.f, 8.f); z < kRoadStretch; z += r.range(7.f, 12.f))
            b.mesh(*art::pineTree(r.seed()), {side * r.range(kFieldsTo + 4.f, kFieldsTo + 14.f), 0, z},
                   engine::Quaternion::identity(), Vector3::one() * r.range(1.1f, 1.6f));
        // Hills on the horizon, islands off the coast.
        for (int i = 0; i < 2; ++i)
            art::hill(lay.island(side, kHillsFrom - kHillHalfWidth),
                      {side * r.range(kHillsFrom, 340.f), -2.f, r.range(0.f, kRoadStretch)},
                      {r.range(110.f, kHillHalfWidth * 2.f), r.range(25.f, 45.f), r.range(90.f, 140.f)},
                      pal::shade(kGround, r.range(0.8f, 0.95f)), r.seed());
    }
    for (float z = 5.f; z < kRoadStretch; z += 38.75f)
        art::telegraphPole(lay.land(-1.f), {-(kRoadEdge + 4.f), 0, z});
    // A farm on one side now and then, the house toward the road.
    if (variant == 0) art::farm(lay.land(1.f), {kFieldsFrom + 30.f, 0, 50.f}, 3);
    if (variant == 2) art::farm(lay.land(-1.f), {-(kFieldsFrom + 60.f), 0, 80.f}, 8);
}

void build(engine::GameObject& root) {
    static const Land look =
        land("Green", kRoadPieceLength, kRoadStretch, kRoadVariants, fill, kGround, kShore);
    layLand(root, look);
    recreationTrigger<ReCreateRoad>(root, kRoadPieceLength, greenCountryPiece());
}
} // namespace

const engine::Template& greenCountryPiece() {
    static const engine::Template t{"GreenCountryPiece", build};
    return t;
}

} // namespace content::scenery
