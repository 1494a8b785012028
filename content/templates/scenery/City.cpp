// City: the highway runs between sidewalks and street lamps, a row of shops and flats along the
// road, office towers behind them, billboards, and an overpass with a blinking light bar.
#include "content/art/Landscape.h"
#include "content/templates/scenery/SceneryKit.h"
#include "game/world/lighttogal.h"

namespace content::scenery {
namespace {
namespace pal = art::palette;
using engine::Color;
using engine::Vector3;

constexpr float kSidewalk = 5.f;
constexpr float kLampEvery = kRoadStretch / 5.f;
constexpr float kFrontRow = kRoadEdge + kSidewalk + 10.f, kBackRow = 62.f;
constexpr float kOverpassAt = 3.5f * kRoadStretch;
constexpr float kOverpassClearance = 7.5f;
constexpr float kOverpassReach = 6.f; // along the road from its middle
const Color kGround{0.36f, 0.37f, 0.39f, 1.f};
const Shore kShore{pal::concrete, {0.42f, 0.4f, 0.36f, 1.f}, pal::greyRock, true};
const Color kTowers[] = {{0.55f, 0.62f, 0.7f, 1.f},
                         {0.42f, 0.46f, 0.52f, 1.f},
                         {0.7f, 0.68f, 0.62f, 1.f},
                         {0.3f, 0.38f, 0.45f, 1.f}};
const Color kPosters[] = {{0.9f, 0.25f, 0.2f, 1.f}, {0.2f, 0.5f, 0.85f, 1.f}, {0.95f, 0.75f, 0.15f, 1.f}};

// An office tower: a plain shaft with window bands, cheaper than the street-front blocks.
void tower(engine::MeshBuilder& b, Vector3 at, float w, float d, float h, Color wall, Scatter& r) {
    b.color(wall).box(at + Vector3(0, h * 0.5f, 0), {w, h, d});
    for (float y = 4.f; y < h - 2.f; y += 3.4f) {
        b.color(r.next() < 0.2f ? pal::windowLit : pal::windowDark);
        b.box(at + Vector3(0, y, 0), {w + 0.08f, 1.5f, d + 0.08f});
    }
    b.color(pal::shade(wall, 0.7f)).box(at + Vector3(0, h + 1.f, 0), {w * 0.5f, 2.f, d * 0.5f});
}

void fill(Lay& lay, int variant) {
    Scatter r(unsigned(variant) + 23u);
    static const auto lamp = art::streetLamp();
    for (float side : {-1.f, 1.f}) {
        auto& b = lay.land(side);
        art::sidewalk(b, {side * kRoadEdge, 0, 0}, kSidewalk, kRoadStretch, side);
        // Lamps over the road's edge: the arm reaches toward the road. By the sea they stand on
        // the quay, as high as on the sidewalk.
        for (float z = kLampEvery * 0.5f; z < kRoadStretch; z += kLampEvery)
            lay.always().mesh(*lamp, {side * (kRoadEdge + 0.8f), 0.24f, z},
                              Quaternion::euler(0, side > 0 ? 180.f : 0.f, 0));
        // The street front.
        for (float z = r.range(2.f, 8.f); z < kRoadStretch - 6.f; z += r.range(18.f, 24.f)) {
            if (r.next() < 0.15f) {
                art::billboard(b, {side * (kFrontRow - 2.f), 0, z}, kPosters[r.seed() % 3]);
                continue;
            }
            b.mesh(*art::cityBlock(r.seed(), 3 + int(r.next() * 6.f)),
                   {side * (kFrontRow + 4.f), 0, z + 8.f});
        }
        // Towers behind.
        for (float z = r.range(0.f, 10.f); z < kRoadStretch; z += r.range(24.f, 34.f))
            tower(b, {side * r.range(kBackRow, kBackRow + 30.f), 0, z}, r.range(14.f, 22.f),
                  r.range(14.f, 22.f), r.range(35.f, 90.f), kTowers[r.seed() % 4], r);
    }
}

void lightBar(engine::Transform& frame, float z, float side) {
    static const auto blue = art::beaconLamp({0.2f, 0.45f, 1.f, 1.f});
    static const auto red = art::beaconLamp({1.f, 0.15f, 0.1f, 1.f});
    auto& bar = engine::createObject("LightBar", &frame);
    bar.transform().setLocalPosition({side * 5.f, kOverpassClearance - 0.3f, z - 6.1f});
    auto& toggle = bar.add<lighttogal>();
    toggle.blulight = &art::show("BlueLight", blue, {-0.35f, 0, 0}, &bar.transform());
    auto& r = art::show("RedLight", red, {0.35f, 0, 0}, &bar.transform());
    r.setActive(false);
    toggle.redight = &r;
}

void build(engine::GameObject& root) {
    static const Land look =
        land("City", kRoadPieceLength, kRoadStretch, kRoadVariants, fill, kGround, kShore);
    constexpr float kSpan = 2.f * kRoadEdge + 2.f * kSidewalk + 8.f;
    static const auto bridge = art::overpass(kSpan, kOverpassClearance);
    static const auto bySea = art::overpass(kSpan, kOverpassClearance, true);
    auto [frame, seaSide] = layLand(root, look);
    // By the sea the overpass ends on the quay, clear of the ship's course.
    SeaSideStretch over;
    over.Land = &art::show("Overpass", bridge, {0, 0, kOverpassAt}, &frame);
    over.Coast = &art::show("OverpassBySea", bySea, {0, 0, kOverpassAt}, &frame);
    over.Coast->setActive(false);
    over.from = kOverpassAt - kOverpassReach, over.to = kOverpassAt + kOverpassReach;
    seaSide.Stretches.push_back(over);
    for (float side : {-1.f, 1.f})
        lightBar(frame, kOverpassAt, side);
    recreationTrigger<CityRecreateRoad>(root, kRoadPieceLength, cityPiece());
}
} // namespace

const engine::Template& cityPiece() {
    static const engine::Template t{"CityPiece", build};
    return t;
}

} // namespace content::scenery
