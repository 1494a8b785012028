// Which pairs meet: colliders told to ignore each other, and the layer rules as objects change
// layer while they touch.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

namespace {

TEST_F(PhysicsFixture, IgnoreCollisionStopsContactsForThatPairOnly) {
    auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& ghost = box("Ghost", {-2, 1, 0});
    body(ghost, true);
    auto& crate = box("Crate", {2, 1, 0});
    body(crate, true);
    auto& groundLog = ground.add<Recorder>();
    Physics::ignoreCollision(*ghost.getComponent<Collider>(), *ground.getComponent<Collider>());
    EXPECT_TRUE(
        Physics::getIgnoreCollision(*ground.getComponent<Collider>(), *ghost.getComponent<Collider>()));
    steps(50);
    EXPECT_LT(ghost.transform().position().y, -2.f); // fell through
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(groundLog.count("hit:Ghost"), 0);
    EXPECT_EQ(groundLog.count("hit:Crate"), 1);

    // Ignoring a pair that is already resting together lets go of it at once, with an exit.
    Physics::ignoreCollision(*crate.getComponent<Collider>(), *ground.getComponent<Collider>());
    steps(20);
    EXPECT_LT(crate.transform().position().y, 0.f);
    EXPECT_EQ(groundLog.count("leave:Crate"), 1);
}

TEST_F(PhysicsFixture, IgnorePairsSurviveAPooledBulletBeingSwitchedOffAndOn) {
    auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& bullet = box("Bullet", {0, 1, 0});
    body(bullet, true);
    Physics::ignoreCollision(*bullet.getComponent<Collider>(), *ground.getComponent<Collider>());
    bullet.setActive(false);
    bullet.transform().setPosition({0, 1, 0});
    bullet.setActive(true);
    steps(40);
    EXPECT_LT(bullet.transform().position().y, -1.f);
}

TEST_F(PhysicsFixture, LayerCollisionMatrixIsSymmetricAndChecksEachPair) {
    auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ground.setLayer(8);
    auto& bullet = box("Bullet", {0, 1, 0});
    bullet.setLayer(9);
    body(bullet, true);
    Physics::ignoreLayerCollision(9, 8);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(9, 9));
    steps(40);
    EXPECT_LT(bullet.transform().position().y, -1.f);
    Physics::ignoreLayerCollision(40, 1); // out of range: logged, nothing changes
    EXPECT_TRUE(logging::contains("layers run from 0 to 31"));
}

TEST_F(PhysicsFixture, LayersThatIgnoreEachOtherAreNotPairedUntilLetMeetAgain) {
    auto& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
    zone.setLayer(10);
    auto& zoneLog = zone.add<Recorder>();
    auto& van = box("Van", {0, 0, 0});
    van.setLayer(9);
    body(van, false, true);
    auto& car = box("Car", {3, 0, 0});
    car.setLayer(8);
    body(car, false, true);
    Physics::ignoreLayerCollision(10, 9);
    steps(3);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter:Car", "stay:Car", "stay:Car"}));
    // Only the zone and the car are paired: the van inside costs nothing.
    EXPECT_EQ(world.system<PhysicsWorld>().bulletWorld()->getPairCache()->getNumOverlappingPairs(), 1);

    // Let meet again while the van is inside: it enters at the next step, the car stays on.
    zoneLog.events.clear();
    Physics::ignoreLayerCollision(10, 9, false);
    steps(2);
    EXPECT_EQ(zoneLog.count("enter:Van"), 1);
    EXPECT_EQ(zoneLog.count("stay:Van"), 1);
    EXPECT_EQ(zoneLog.count("stay:Car"), 2);
    EXPECT_EQ(zoneLog.count("enter:Car") + zoneLog.count("exit:Car"), 0);
}

TEST_F(PhysicsFixture, EachPartOfABodyMeetsATriggerByItsOwnLayer) {
    // A car and its bumper, one body on two layers; the zone ignores the layer the bumper starts on.
    auto& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
    zone.setLayer(10);
    auto& zoneLog = zone.add<Recorder>();
    auto& car = box("Car", {0, 0, 0});
    car.setLayer(8);
    body(car, false, true);
    auto& bumper = world.spawn("Bumper", {0, 0, 1.5f}, &car.transform());
    bumper.add<BoxCollider>();
    bumper.setLayer(7);
    Physics::ignoreLayerCollision(10, 7);
    steps(1);
    ASSERT_EQ(zoneLog.events, std::vector<std::string>{"enter:Car"});

    struct Case {
        const char* move;
        int carLayer, bumperLayer;
        std::vector<std::string> heard; // by the zone over the next step
    };
    const Case cases[] = {
        {"bumper to the car's layer", 8, 8, {"stay:Car", "enter:Bumper"}},
        {"car to the ignored layer", 7, 8, {"stay:Bumper", "exit:Car"}},
        {"both to the ignored layer", 7, 7, {"exit:Bumper"}},
        {"both back", 8, 8, {"enter:Car", "enter:Bumper"}},
    };
    for (const Case& c : cases) {
        zoneLog.events.clear();
        car.setLayer(c.carLayer);
        bumper.setLayer(c.bumperLayer);
        steps(1);
        auto heard = zoneLog.events;
        auto want = c.heard;
        std::sort(heard.begin(), heard.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(heard, want) << c.move;
    }
}

TEST_F(PhysicsFixture, AnObjectMovedToAnotherLayerMeetsWhatThatLayerMeets) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = box("Crate", {0, 0.5f, 0});
    auto& rb = body(crate, true);
    auto& zone = box("Zone", {0, 1, 0}, {4, 4, 4}, true);
    zone.setLayer(10);
    auto& zoneLog = zone.add<Recorder>();
    Physics::ignoreLayerCollision(10, 9);
    steps(200);
    ASSERT_TRUE(rb.isSleeping());
    ASSERT_EQ(zoneLog.count("enter:Crate"), 1);

    struct Case {
        const char* move;
        int zoneLayer, crateLayer;
        std::vector<std::string> heard; // by the zone over the next two steps
    };
    const Case cases[] = {
        // Still meeting: the resting crate's overlap goes on unbroken.
        {"zone to another layer", 11, 0, {"stay:Crate", "stay:Crate"}},
        {"both to ignoring layers", 10, 9, {"exit:Crate"}},
        {"crate back to a meeting layer", 10, 0, {"enter:Crate", "stay:Crate"}},
    };
    for (const Case& c : cases) {
        zoneLog.events.clear();
        zone.setLayer(c.zoneLayer);
        crate.setLayer(c.crateLayer);
        steps(2);
        EXPECT_EQ(zoneLog.events, c.heard) << c.move;
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << c.move; // still on the ground
    }
}

} // namespace
