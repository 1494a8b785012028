// Jungle: a road cut through dense palms, with bushes at the verge, mossy rocks and steep green
// hills close by.
#include "content/art/Landscape.h"
#include "content/templates/scenery/SceneryKit.h"

namespace content::scenery {
namespace {
constexpr float kStretch = kJunglePieceLength / 17.f;
constexpr int kVariants = 4;
const Color kGround{0.2f, 0.4f, 0.17f, 1.f};
const Color kBush{0.18f, 0.45f, 0.16f, 1.f};
const Color kHill{0.2f, 0.42f, 0.18f, 1.f};
const Shore kShore{{0.9f, 0.84f, 0.64f, 1.f}, {0.6f, 0.58f, 0.44f, 1.f}, {0.36f, 0.42f, 0.32f, 1.f}};

void fill(Lay& lay, int variant) {
    Scatter r(unsigned(variant) + 41u);
    for (float side : {-1.f, 1.f}) {
        auto& b = lay.land(side);
        // Undergrowth right at the verge.
        for (float z = r.range(0.f, 3.f); z < kStretch; z += r.range(3.f, 6.f))
            art::bush(b, {side * r.range(kRoadEdge + 0.8f, kRoadEdge + 3.f), 0, z}, r.range(1.2f, 2.4f),
                      pal::shade(kBush, r.range(0.8f, 1.2f)), r.seed());
        // Palms, two rows deep, crowded.
        struct Row {
            float from, to, step;
        };
        for (const Row row :
             {Row{kRoadEdge + 3.f, kRoadEdge + 9.f, 7.f}, Row{kRoadEdge + 10.f, kRoadEdge + 24.f, 9.f}})
            for (float z = r.range(0.f, row.step); z < kStretch;
                 z += r.range(row.step * 0.6f, row.step * 1.3f))
                b.mesh(*art::palm(r.seed()), {side * r.range(row.from, row.to), 0, z},
                       engine::Quaternion::euler(0, r.range(0.f, 360.f), 0),
                       Vector3::one() * r.range(1.f, 1.5f));
        // Broad trees and bushes behind the palms fill the forest wall.
        for (float z = r.range(0.f, 6.f); z < kStretch; z += r.range(6.f, 10.f)) {
            b.mesh(*art::leafyTree(r.seed()), {side * r.range(36.f, 48.f), 0, z},
                   engine::Quaternion::identity(), Vector3::one() * r.range(1.6f, 2.4f));
            art::bush(b, {side * r.range(30.f, 50.f), 0, z + 3.f}, r.range(3.f, 5.f),
                      pal::shade(kBush, r.range(0.7f, 1.f)), r.seed());
        }
        // Mossy rocks.
        for (int i = 0; i < 4; ++i)
            b.mesh(*art::rock(r.seed()), {side * r.range(kRoadEdge + 2.f, 30.f), 0, r.range(0.f, kStretch)});
        // Steep hills close by; the far ones stand as islands off the coast.
        for (int i = 0; i < 3; ++i) {
            const float x = r.range(60.f, 140.f), z = r.range(0.f, kStretch);
            const Vector3 size{r.range(50.f, 90.f), r.range(35.f, 70.f), r.range(50.f, 90.f)};
            art::hill(lay.island(side, x - size.x * 0.5f), {side * x, -3.f, z}, size,
                      pal::shade(kHill, r.range(0.8f, 1.1f)), r.seed());
        }
    }
}

void build(engine::GameObject& root) {
    static const Land look = land("Jungle", kJunglePieceLength, kStretch, kVariants, fill, kGround, kShore);
    layLand(root, look);
    recreationTrigger<JungleRerCreate>(root, kJunglePieceLength, junglePiece());
}
} // namespace

const engine::Template& junglePiece() {
    static const engine::Template t{"JunglePiece", build};
    return t;
}

} // namespace content::scenery
