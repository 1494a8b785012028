#include "game/world/EnvironmentRecreation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;

namespace {

// How many copies of the test piece exist, and where.
std::vector<Vector3> copiesOf(const std::string& name) {
    std::vector<Vector3> at;
    engine::World::current().forEachObject([&](GameObject& g) {
        if (g.name() == name + "(Clone)" && !g.destroyed()) at.push_back(g.transform().position());
    });
    return at;
}

// A piece whose trigger sits at the root, as the scenery pieces are built: the trigger box runs
// the piece's length ahead of the root along the road.
template <class R>
engine::Template pieceTemplate(const std::string& name, float length, std::function<void(R&)> setUp = {}) {
    return {name, [name, length, setUp](GameObject& root) {
                auto& trigger = engine::createObject("Trigger", &root.transform());
                auto& box = trigger.add<engine::BoxCollider>();
                box.isTrigger = true;
                box.size = {40, 10, length};
                box.center = {2.2f, 5, -length * 0.5f}; // the piece is laid with a half turn
                auto& r = trigger.add<R>();
                r.Road = &root;
                r.piece = pieceTemplate<R>(name, length, setUp);
                if (setUp) setUp(r);
            }};
}

struct PlacementCase {
    const char* component;
    std::function<engine::Template()> make;
    Vector3 expected; // for a trigger at (5, 3, 100)
    bool byName, byTag;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.component; }

engine::Template desertEnv() {
    return pieceTemplate<DesertEnvRecreate>("Piece", 500,
                                            [](DesertEnvRecreate& r) { r.x = -40, r.y = -1.5f, r.z = 600; });
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, CopyGoesToItsPlaceForTheCarItKnows) {
    const auto& c = GetParam();
    struct Driver {
        const char* name;
        const char* tag;
        bool recognisedByName;
    };
    for (const Driver d : {Driver{"Car3(Clone)", "Untagged", true}, Driver{"Car8(Clone)", "Player", true},
                           Driver{"Hero", "Player", false}, Driver{"Traffic(Clone)", "Civilian", false},
                           Driver{"Car9(Clone)", "Enemy", false}, Driver{"Car1", "Untagged", false}}) {
        TestWorld world;
        auto& piece = world.instantiate(c.make(), {5, 3, 100}, engine::Quaternion::identity());
        world.frames(1);
        auto* rec = piece.getComponentInChildren<EnvironmentRecreation>();
        ASSERT_NE(rec, nullptr);
        auto& car = world.spawn(d.name, {0, 0, 500});
        car.setTag(d.tag);
        auto& body = car.add<engine::BoxCollider>();
        const bool knows = (c.byName && d.recognisedByName) || (c.byTag && std::string(d.tag) == "Player");

        rec->onTriggerEnter(body);
        world.frames(1);
        const auto copies = copiesOf("Piece");
        // The piece itself is a copy too (made from its template).
        ASSERT_EQ(copies.size(), knows ? 2u : 1u) << c.component << " / " << d.name;
        if (knows) {
            const Vector3 made = copies[1];
            EXPECT_NEAR(made.x, c.expected.x, 1e-3f) << c.component;
            EXPECT_NEAR(made.y, c.expected.y, 1e-3f) << c.component;
            EXPECT_NEAR(made.z, c.expected.z, 1e-3f) << c.component;
        }
        car.transform().setPosition({0, 0, 1e4f}); // past the trigger's far end
        rec->onTriggerExit(body);
        world.frames(1);
        // Leaving ahead removes the piece when the car is known; the successor stays.
        const auto left = copiesOf("Piece");
        ASSERT_EQ(left.size(), 1u) << c.component << " / " << d.name;
        EXPECT_NEAR(left[0].z, knows ? c.expected.z : 100.f, 1e-3f) << c.component << " / " << d.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SixComponents, Placement,
    ::testing::Values(PlacementCase{"ReCreateRoad",
                                    [] { return pieceTemplate<ReCreateRoad>("Piece", 930); },
                                    {2.2f, 0, 1030},
                                    true,
                                    false},
                      PlacementCase{"CityRecreateRoad",
                                    [] { return pieceTemplate<CityRecreateRoad>("Piece", 930); },
                                    {2.2f, 0, 1030},
                                    true,
                                    false},
                      PlacementCase{"DesertReCreateRoad",
                                    [] { return pieceTemplate<DesertReCreateRoad>("Piece", 930); },
                                    {2.2f, 0, 1030},
                                    false,
                                    true},
                      PlacementCase{"DesertEnvRecreate", desertEnv, {-40, -1.5f, 700}, false, true},
                      PlacementCase{"JungleRerCreate",
                                    [] { return pieceTemplate<JungleRerCreate>("Piece", 3400); },
                                    {2.2f, 0, 3500},
                                    true,
                                    false},
                      PlacementCase{"ReCreateIceLand",
                                    [] { return pieceTemplate<ReCreateIceLand>("Piece", 900); },
                                    {1276.2f, -2312, -43},
                                    true,
                                    false}),
    [](const auto& info) { return std::string(info.param.component); });

TEST(EnvironmentRecreation, ChainAdvancesByOneStepPerPieceAndKeepsTwoPieces) {
    TestWorld world;
    const auto tpl = pieceTemplate<ReCreateRoad>("Road", 930);
    world.instantiate(tpl, {2.2f, 0, 100}, EnvironmentRecreation::copyRotation());
    auto& car = world.spawn("Car2(Clone)", {0, 1, 110});
    auto& body = car.add<engine::Rigidbody>();
    body.setUseGravity(false);
    car.add<engine::BoxCollider>().size = {2, 1, 4};
    world.frames(3);
    auto at = copiesOf("Road");
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[1].z, 1030.f, 1e-3f);
    EXPECT_NEAR(at[1].x, 2.2f, 1e-3f);
    // Every copy has the same half turn, so its scenery runs the same way.
    engine::GameObject* copy = nullptr;
    world.forEachObject([&](GameObject& g) {
        if (g.name() == "Road(Clone)" && std::abs(g.transform().position().z - 1030.f) < 1.f) copy = &g;
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(std::abs(engine::dot(copy->transform().rotation(), engine::Quaternion::euler(0, 180, 0))),
                1.f, 1e-4f);

    // Drive on in short hops: the car leaves the first piece and enters the copy.
    size_t most = 0;
    for (float z = 110; z < 2100; z += 20) {
        car.transform().setPosition({0, 1, z});
        world.frames(2);
        most = std::max(most, copiesOf("Road").size());
    }
    at = copiesOf("Road");
    ASSERT_EQ(at.size(), 2u);
    std::sort(at.begin(), at.end(), [](Vector3 a, Vector3 b) { return a.z < b.z; });
    EXPECT_NEAR(at[0].z, 1960.f, 1e-3f); // 100 + 2 × 930, the one the car is on
    EXPECT_NEAR(at[1].z, 2890.f, 1e-3f);
    EXPECT_LE(most, 3u); // never more than the piece left behind, the one under the car and the next
}

// A car that leaves a piece any way but ahead, and comes back, still has the piece under it and one
// piece ahead of it; one that backs out gets the piece behind instead of the one ahead.
TEST(EnvironmentRecreation, OnlyLeavingAheadRemovesThePiece) {
    struct Case {
        const char* way;
        Vector3 out;             // where the car is when it leaves the trigger (piece from 0 to 3400)
        std::vector<float> left; // the pieces standing afterwards
    };
    for (const Case& c :
         {Case{"ahead", {0, 1, 3410}, {3400}}, Case{"under the ground", {0, -8, 150}, {0, 3400}},
          Case{"beyond the rail", {-30, 1, 150}, {0, 3400}}, Case{"backed out", {0, 1, -10}, {-3400, 0}}}) {
        SCOPED_TRACE(c.way);
        TestWorld world;
        auto& piece = world.instantiate(pieceTemplate<JungleRerCreate>("Jungle", 3400), {2.2f, 0, 0},
                                        EnvironmentRecreation::copyRotation());
        world.frames(1);
        const engine::Ref<GameObject> kept = &piece;
        auto* rec = piece.getComponentInChildren<JungleRerCreate>();
        auto& car = world.spawn("Car5(Clone)", {0, 1, 100});
        auto& box = car.add<engine::BoxCollider>();
        rec->onTriggerEnter(box);
        car.transform().setPosition(c.out);
        rec->onTriggerExit(box);
        world.frames(1);
        auto at = copiesOf("Jungle");
        std::sort(at.begin(), at.end(), [](Vector3 a, Vector3 b) { return a.z < b.z; });
        ASSERT_EQ(at.size(), c.left.size());
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(at[i].z, c.left[i], 1e-3f);
            EXPECT_NEAR(at[i].x, 2.2f, 1e-3f);
        }
        if (kept) {
            // Coming back in lays no second copy where one stands.
            car.transform().setPosition({0, 1, 100});
            rec->onTriggerEnter(box);
            world.frames(1);
            EXPECT_EQ(copiesOf("Jungle").size(),
                      c.left.size() + (std::string(c.way) == "backed out" ? 1u : 0u));
        }
    }
}

// Backing out of a piece and driving on again, on real physics: the piece laid behind knows the one
// the car backed out of, and driving on through both leaves the usual two pieces.
TEST(EnvironmentRecreation, BackingOutAndDrivingOnKeepsTheChain) {
    TestWorld world;
    world.instantiate(pieceTemplate<ReCreateRoad>("Road", 930), {2.2f, 0, 0},
                      EnvironmentRecreation::copyRotation());
    auto& car = world.spawn("Car2(Clone)", {0, 1, 100});
    car.add<engine::Rigidbody>().setUseGravity(false);
    car.add<engine::BoxCollider>().size = {2, 1, 4};
    const auto drive = [&](float from, float to, float step) {
        size_t most = 0;
        for (float z = from; step > 0 ? z <= to : z >= to; z += step) {
            car.transform().setPosition({0, 1, z});
            world.frames(2);
            most = std::max(most, copiesOf("Road").size());
        }
        return most;
    };
    world.frames(2);
    EXPECT_LE(drive(100, -60, -20), 3u);
    auto at = copiesOf("Road");
    std::sort(at.begin(), at.end(), [](Vector3 a, Vector3 b) { return a.z < b.z; });
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0].z, -930.f, 1e-3f);
    EXPECT_NEAR(at[1].z, 0.f, 1e-3f);
    EXPECT_LE(drive(-60, 1500, 20), 3u);
    at = copiesOf("Road");
    std::sort(at.begin(), at.end(), [](Vector3 a, Vector3 b) { return a.z < b.z; });
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0].z, 930.f, 1e-3f);
    EXPECT_NEAR(at[1].z, 1860.f, 1e-3f);
}

} // namespace
