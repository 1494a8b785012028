/*
 * Checks how the helicopter, its missile, its lights and the ship move relative to the cars. Each
 * test builds a small world with a follower and, where needed, its target, runs a known number of
 * frames or seconds, and compares positions with values worked out from speed and offset. Several
 * also run the follower without a target first, to pin down that it waits in place. Trigger
 * reactions are tested by calling the handlers directly.
 */
#include "game/enemies/HeliFollowers.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/world/AiCarEngine.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class HeliFollowersTest : public ::testing::Test {};

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// The parameter is the frame time, so the same body runs at three frame rates.
class MissileFrames : public HeliFollowersTest, public ::testing::WithParamInterface<double> {};

TEST_P(MissileFrames, TheHelicoptersMissileCoversTenUnitsAFrameWhateverTheFrameTime) {
    TestWorld world(GetParam());
    auto& car = world.spawn("EnemyCar", {0, 0, 100});
    car.add<AiCarEngine>();
    auto& missile = world.spawn("HeliMissile").add<MoveTowardMissile>();
    world.frames(2); // the engine registers, then the missile moves on the second frame
    const float first = missile.transform().position().z;
    // Three frames at ten units each make 30, whether a frame lasts 1/120 or 1/20 of a second: the
    // step goes by frame, not by time.
    world.frames(3);
    EXPECT_NEAR(missile.transform().position().z - first, 30.f, 1e-3f);
    // Ten more frames could carry it 100 further, well past the car at z 100, so ending exactly
    // there shows that it does not overshoot.
    world.frames(10);
    expectNear(missile.transform().position(), {0, 0, 100}); // and it stops there
}
INSTANTIATE_TEST_SUITE_P(FrameTimes, MissileFrames, ::testing::Values(1.0 / 120, 1.0 / 60, 1.0 / 20));

TEST_F(HeliFollowersTest, AMissileWhoseCarIsGoneDoesNotHangInTheAir) {
    TestWorld world;
    auto& go = world.spawn("HeliMissile", {0, 25, 0});
    go.add<MoveTowardMissile>();
    // The checks fall 0.1 s before and 0.1 s after the end of its life. The second one looks the
    // missile up by name, since the object may be gone by then.
    world.advance(MoveTowardMissile::kLife - 0.1);
    EXPECT_FALSE(go.destroyed());
    world.advance(0.2);
    EXPECT_TRUE(world.find("HeliMissile") == nullptr);
}

TEST_F(HeliFollowersTest, TheMissileBurstsOnAMissileColliderOfAnotherSideOnly) {
    TestWorld world;
    int bursts = 0;
    auto& go = world.spawn("HeliMissile").tagged("EnemyMissile");
    auto& m = go.add<MoveTowardMissile>();
    m.Effect = {"Burst", [&](engine::GameObject&) { ++bursts; }};
    // Carries the missile's own tag, so touching it must not set off a burst.
    auto& own = world.spawn("Own").tagged("EnemyMissile");
    auto& ownBox = own.add<engine::BoxCollider>();
    auto& wall = world.spawn("Wall").tagged("Wall");
    auto& wallBox = wall.add<engine::BoxCollider>();
    world.frames(1);
    m.onTriggerEnter(wallBox);
    m.onTriggerEnter(ownBox);
    EXPECT_EQ(bursts, 0);
    EXPECT_FALSE(go.destroyed());
    auto& box = world.spawn("Hitbox").tagged("MissileCollider");
    m.onTriggerEnter(box.add<engine::BoxCollider>());
    // No frame runs between the two touches, so the missile is destroyed but still answers calls;
    // the second one must not burst again.
    m.onTriggerEnter(*box.getComponent<engine::BoxCollider>());
    EXPECT_EQ(bursts, 1) << "once, however many it touches before it goes";
    EXPECT_TRUE(go.destroyed());
}

TEST_F(HeliFollowersTest, AircraftRideAheadOfThePlayersCarTheShipFurther) {
    TestWorld world;
    auto& gp = world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
    auto& ship = world.spawn("Jahaz", {-18, 0, 0}).add<movewithEnemy>();
    auto& heli = world.spawn("Helicopter", {4, 30, 0}).add<movewithEnemy>();
    world.frames(1);
    expectNear(ship.transform().position(), {-18, 0, 0}); // no car, no move
    gp.player = &world.spawn("Car1(Clone)", {1.75f, 0.6f, 250});
    world.frames(1);
    // Both use the same component: the ship ends up 250 + 70 = 320 and the helicopter 250 + 30 =
    // 280. Each keeps its own x, and its starting height is replaced by kHeight.
    expectNear(ship.transform().position(), {-18, movewithEnemy::kHeight, 320});
    expectNear(heli.transform().position(), {4, movewithEnemy::kHeight, 280});
}

TEST_F(HeliFollowersTest, HeliSpeedClosesOnTheSpotOverAndBehindTheEnemyCarAtItsTopSpeed) {
    TestWorld world(0.01);
    auto& heli = world.spawn("Heli", {0, 25, -200}).add<HeliSpeed>();
    world.spawn("EnemyCar", {3, 0, 10}).tagged("Enemy");
    world.frames(1);
    EXPECT_NEAR(heli.transform().position().z, -199.f, 1e-3f) << "100 a second";
    // At one unit a frame, 300 frames are more than the remaining 199, so it has arrived. The spot
    // takes x 3 from the car, lies 10 behind it at z 0, and keeps the helicopter's height of 25.
    world.frames(300);
    expectNear(heli.transform().position(), {3, 25, 0});
}

TEST_F(HeliFollowersTest, TheLightFollowersFindTheAimMarkAndFaceIt) {
    TestWorld world;
    auto& follower = world.spawn("Heli", {0, 20, 0}).add<MysmoothFollowforheli>();
    follower.offset = {0, 10, 0};
    auto& light = world.spawn("Light", {0, 20, 0}).add<Light_heli>();
    world.advance(0.2);
    expectNear(follower.transform().position(), {0, 20, 0}); // nothing to follow yet
    auto& aim = world.spawn("LightMark", {0, 0, 40}).tagged("enemy_hehe");
    // The mark appeared after the followers had started, so they have to look for it again; this
    // wait gives them time to find it.
    world.advance(0.1); // found again on a later step
    const Vector3 goal = aim.transform().position() + follower.offset;
    const float before = (goal - follower.transform().position()).magnitude();
    world.advance(0.02 * 4);
    // Compares distances and not positions, because the approach is smoothed: 0.08 s must close
    // more than a tenth of the gap.
    EXPECT_LT((goal - follower.transform().position()).magnitude(), before * 0.9f);
    world.advance(3.0);
    expectNear(follower.transform().position(), goal);
    const Vector3 toAim = (aim.transform().position() - light.transform().position()).normalized();
    expectNear(light.transform().forward(), toAim);
    // The follower has settled 10 straight above the mark, so facing it means looking straight
    // down.
    expectNear(follower.transform().forward(), {0, -1, 0});
}

TEST_F(HeliFollowersTest, TheHelicoptersLightsGoOutUnderTheLightSwitcher) {
    TestWorld world;
    auto& heli = world.spawn("Heli");
    std::vector<engine::GameObject*> kids;
    // Five children, one more than the four lights, so the fifth shows where the switching stops.
    for (int i = 0; i < 5; ++i)
        kids.push_back(&world.spawn("Light" + std::to_string(i), {}, &heli.transform()));
    auto& e = heli.add<enemyHeli>();
    auto& other = world.spawn("Bridge").add<engine::BoxCollider>();
    // The switcher is recognised by its object name, which is why the collider named "Bridge"
    // changes nothing.
    auto& switcher = world.spawn(enemyHeli::kSwitcher).add<engine::BoxCollider>();
    world.frames(1);
    e.onTriggerEnter(other);
    EXPECT_TRUE(kids[0]->activeSelf());
    e.onTriggerEnter(switcher);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(kids[size_t(i)]->activeSelf());
    EXPECT_TRUE(kids[4]->activeSelf()) << "only the first four are lights";
    e.onTriggerExit(switcher);
    for (auto* k : kids)
        EXPECT_TRUE(k->activeSelf());
}

} // namespace
