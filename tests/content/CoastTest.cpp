// The coast on the real scenery pieces and the real sea: which look each stretch of a piece's sea
// side shows while the ship's sea comes in, stands, drains and is gone, and what the coast looks
// leave standing on that side.
#include "content/templates/Sea.h"
#include "content/templates/scenery/Themes.h"
#include "engine/render/MeshFilter.h"
#include "game/world/SeaSide.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using engine::Vector3;

namespace {

constexpr float kPieceAt = 1000.f; // where the piece starts along the road

struct Piece {
    const char* theme;
    const engine::Template& (*piece)();
};
const Piece kPieces[] = {{"green", content::scenery::greenCountryPiece},
                         {"jungle", content::scenery::junglePiece},
                         {"desert", content::scenery::desertRoadPiece},
                         {"desert far", content::scenery::desertFarPiece},
                         {"city", content::scenery::cityPiece}};

// Lays a piece with its start at kPieceAt, as its chain's trigger does.
SeaSide& layPiece(const Piece& p) {
    auto& root =
        engine::instantiate(p.piece(), {2.2f, 0.f, kPieceAt}, engine::Quaternion::euler(0.f, 180.f, 0.f));
    auto* side = root.getComponentInChildren<SeaSide>();
    EXPECT_NE(side, nullptr) << p.theme;
    return *side;
}

// Which stretches (by where they start along the piece) show their coast look.
std::map<int, bool> coastOf(const SeaSide& side) {
    std::map<int, bool> out;
    for (const auto& s : side.Stretches) {
        const bool coast = s.Coast && s.Coast->activeInHierarchy();
        EXPECT_NE(coast, s.Land && s.Land->activeInHierarchy()) << "one look at a time";
        out[int(s.from)] = coast;
    }
    return out;
}

TEST(Coast, TheSeaSideShowsItsCoastWhereTheSeaHasReachedAndTheLandElsewhere) {
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.theme);
        TestWorld world;
        auto& side = layPiece(p);
        auto& carrier = world.spawn("Carrier", {0.f, 0.f, 0.f});
        world.frames(1);
        ASSERT_GE(side.Stretches.size(), 3u);
        const float stretch = side.Stretches[0].to - side.Stretches[0].from;
        // The sea's near end, along the piece, for each phase; it reaches kSeaLength ahead of it.
        auto seaAt = [&](float alongPiece, float height) {
            carrier.transform().setPosition({content::kSeaShore, height, kPieceAt + alongPiece});
            world.frames(1);
        };
        for (const auto& [from, coast] : coastOf(side))
            EXPECT_FALSE(coast) << "no sea yet: land at " << from;

        auto& sea = content::sea(carrier.transform(), {});
        // Rising: the sea comes in from ahead and has reached the piece's second stretch.
        seaAt(stretch * 1.5f, content::kSeaLevel);
        for (const auto& [from, coast] : coastOf(side))
            EXPECT_EQ(coast, from + stretch > stretch * 1.5f && from < stretch * 1.5f + content::kSeaLength)
                << "rising, stretch at " << from;
        // Up: it has come in as far as the piece's start.
        seaAt(10.f, content::kSeaLevel);
        for (const auto& [from, coast] : coastOf(side))
            EXPECT_EQ(coast, from < stretch * 1.5f + content::kSeaLength) << "up, stretch at " << from;
        // Draining: it sinks under the shore while the car drives on; it reaches no further.
        seaAt(stretch * 2.f, content::kSeaDrained - 0.1f);
        for (const auto& [from, coast] : coastOf(side))
            EXPECT_EQ(coast, from < stretch * 1.5f + content::kSeaLength) << "draining, stretch at " << from;
        // Gone: the coast it reached stays till the car has passed it; the land beyond is as it was.
        engine::destroy(sea);
        world.frames(2);
        for (const auto& [from, coast] : coastOf(side))
            EXPECT_EQ(coast, from < stretch * 1.5f + content::kSeaLength) << "gone, stretch at " << from;
        // A piece laid once the sea has gone is land from end to end.
        for (const auto& [from, coast] : coastOf(layPiece(p)))
            EXPECT_FALSE(coast) << "laid after, stretch at " << from;
    }
}

// The ship's course and the missiles' way to it, between the beach and the islands, stay clear in
// every coast look; the land side of the road is the same in both looks.
TEST(Coast, TheCoastLooksLeaveTheSeaClearAndTheLandSideAsItWas) {
    constexpr float kBeach = 14.f, kIslands = 44.f, kClearAbove = content::kSeaLevel + 0.4f;
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.theme);
        TestWorld world;
        auto& side = layPiece(p);
        for (const auto& s : side.Stretches) {
            ASSERT_TRUE(s.Land);
            const auto* landMesh = s.Land->getComponent<engine::MeshFilter>();
            const auto* coastMesh = s.Coast ? s.Coast->getComponent<engine::MeshFilter>() : nullptr;
            ASSERT_TRUE(landMesh && coastMesh && landMesh->mesh && coastMesh->mesh) << s.Land->name();
            auto count = [](const engine::Mesh& m, auto&& keep) {
                int n = 0;
                for (const Vector3& v : m.positions)
                    n += keep(v) ? 1 : 0;
                return n;
            };
            const auto standing = [&](const Vector3& v) {
                return v.x < -kBeach && v.x > -kIslands && v.y > kClearAbove;
            };
            EXPECT_EQ(count(*coastMesh->mesh, standing), 0) << s.Coast->name() << " stands in the ship's way";
            if (std::string(p.theme) != "desert far") {
                EXPECT_GT(count(*landMesh->mesh, standing), 0)
                    << s.Land->name() << ": the land look has land";
            }
            std::vector<Vector3> landSide, coastSide;
            for (const Vector3& v : landMesh->mesh->positions)
                if (v.x > 0.f) landSide.push_back(v);
            for (const Vector3& v : coastMesh->mesh->positions)
                if (v.x > 0.f) coastSide.push_back(v);
            EXPECT_EQ(landSide, coastSide) << s.Land->name() << ": the other side changed";
        }
    }
}

} // namespace
