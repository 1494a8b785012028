#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

namespace {

// ---------------------------------------------------------------- triggers and contacts

TEST_F(PhysicsFixture, TriggerPassedOnceGivesOneEnterAStayPerStepAndOneExit) {
    auto& gate = box("Gate", {0, 0, 10}, {4, 4, 1}, true);
    auto& gateLog = gate.add<Recorder>();
    auto& car = box("Car", {0, 0, 0});
    auto& carLog = car.add<Recorder>();
    body(car, false, true); // kinematic, driven by its transform like an enemy car

    int inside = 0;
    for (int i = 0; i < 40; ++i) {
        float z = float(i) * 0.35f;
        car.transform().setPosition({0, 0, z});
        steps(1);
        // Overlap while the car's half-unit front or back reaches into the gate's half-unit depth.
        if (std::fabs(z - 10.f) < 1.f) ++inside;
    }
    ASSERT_EQ(inside, 6);
    EXPECT_EQ(gateLog.count("enter:Car"), 1);
    EXPECT_EQ(gateLog.count("exit:Car"), 1);
    EXPECT_EQ(gateLog.count("stay:Car"), inside - 1);
    ASSERT_FALSE(gateLog.events.empty());
    EXPECT_EQ(gateLog.events.front(), "enter:Car");
    EXPECT_EQ(gateLog.events.back(), "exit:Car");
    // The car side hears the same story about the gate.
    EXPECT_EQ(carLog.count("enter:Gate"), 1);
    EXPECT_EQ(carLog.count("exit:Gate"), 1);
    EXPECT_EQ(carLog.count("stay:Gate"), inside - 1);
}

// Takes one phase of trigger reports only, as most game triggers do.
struct StayOnly : Behaviour {
    int stays = 0;
    void onTriggerStay(Collider&) override { ++stays; }
};
struct ComingAndGoing : Behaviour {
    int enters = 0, exits = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
};
// Inherits its stay report and adds an enter.
struct StayAndEnter : StayOnly {
    int enters = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
};

TEST_F(PhysicsFixture, EachPhaseReachesTheComponentsThatTakeIt) {
    auto& gate = box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    auto& stay = gate.add<StayOnly>();
    auto& both = gate.add<ComingAndGoing>();
    auto& inherited = gate.add<StayAndEnter>();
    auto& car = box("Car", {0, 0, -10});
    body(car, false, true);
    steps(1);
    car.transform().setPosition({0, 0, 0});
    steps(4); // an enter and three stays
    car.transform().setPosition({0, 0, 10});
    steps(1);
    EXPECT_EQ(stay.stays, 3);
    EXPECT_EQ(both.enters, 1);
    EXPECT_EQ(both.exits, 1);
    EXPECT_EQ(inherited.stays, 3);
    EXPECT_EQ(inherited.enters, 1);
}

TEST_F(PhysicsFixture, ContactReachesBothBodiesAndTheObjectOwningTheBody) {
    auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& groundLog = ground.add<Recorder>();
    // A crate whose collider sits on a child object: the root with the body hears too.
    auto& crate = world.spawn("Crate", {0, 2, 0});
    auto& crateLog = crate.add<Recorder>();
    body(crate, true);
    auto& shell = world.spawn("Shell", {0, 2, 0}, &crate.transform());
    shell.add<BoxCollider>();
    auto& shellLog = shell.add<Recorder>();

    steps(100);
    EXPECT_EQ(groundLog.count("hit:Shell"), 1);
    EXPECT_EQ(shellLog.count("hit:Ground"), 1);
    EXPECT_EQ(crateLog.count("hit:Ground"), 1);
    EXPECT_GT(groundLog.count("touch:Shell"), 10); // resting on it
    ASSERT_EQ(crateLog.hits.size(), 1u);
    const Collision& hit = crateLog.hits[0];
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.f, 0.05f); // pushes the crate up
    EXPECT_NEAR(hit.contacts[0].point.y, 0.f, 0.1f);
    EXPECT_GT(hit.relativeVelocity.y, 1.f); // the ground rises toward the falling crate
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The crate came to rest on the ground and its pose was written back.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsFixture, DeactivatingOrDestroyingAnObjectEndsItsPairsWithExits) {
    auto& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
    auto& zoneLog = zone.add<Recorder>();
    auto& a = box("A", {1, 0, 0});
    body(a);
    auto& b = box("B", {-1, 0, 0});
    body(b);
    steps(2);
    ASSERT_EQ(zoneLog.count("enter:A"), 1);
    ASSERT_EQ(zoneLog.count("enter:B"), 1);

    a.setActive(false);
    EXPECT_EQ(zoneLog.count("exit:A"), 1); // at once, while A can still be read
    world.destroy(&b);
    world.frame(); // end-of-frame destruction
    EXPECT_EQ(zoneLog.count("exit:B"), 1);

    zoneLog.events.clear();
    a.setActive(true);
    steps(1);
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"enter:A"});
}

TEST_F(PhysicsFixture, ACallbackMayDestroyOrDeactivateWhatItTouches) {
    auto& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
    auto& zoneLog = zone.add<Recorder>();
    auto& a = box("A", {1, 0, 0});
    body(a);
    auto& aLog = a.add<Recorder>();
    auto& b = box("B", {-1, 0, 0});
    body(b);
    auto& bLog = b.add<Recorder>();
    // On the first report the zone switches the other car off and blows up the one it saw.
    Ref<GameObject> aRef(&a), bRef(&b);
    std::string seen;
    zoneLog.onEnter = [&](Collider& other) {
        if (!seen.empty()) return;
        seen = other.gameObject().name();
        GameObject* rest = seen == "A" ? bRef.get() : aRef.get();
        rest->setActive(false);
        world.destroy(&other.gameObject());
    };
    steps(1);
    ASSERT_FALSE(seen.empty());
    const std::string rest = seen == "A" ? "B" : "A";
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"enter:" + seen});
    // The switched-off car hears nothing; the doomed one still gets its report this step.
    EXPECT_TRUE((seen == "A" ? bLog : aLog).events.empty());
    EXPECT_EQ((seen == "A" ? aLog : bLog).events, std::vector<std::string>{"enter:Zone"});
    world.frame();
    steps(3);
    EXPECT_EQ(zoneLog.count("exit:" + seen), 1);
    EXPECT_EQ(zoneLog.count("enter:" + rest) + zoneLog.count("exit:" + rest), 0);
    EXPECT_EQ(zoneLog.events.back(), "exit:" + seen);
}

TEST_F(PhysicsFixture, ReportsAfterACallbackEndedAPairStillReachTheirOwnCars) {
    // A pair ended in the middle of a step leaves its place to the last pair: the reports still to
    // come must go to the two colliders they are about, once each.
    auto& zone = box("Zone", {0, 0, 0}, {20, 10, 20}, true);
    auto& zoneLog = zone.add<Recorder>();
    std::vector<GameObject*> cars;
    std::vector<Recorder*> logs;
    for (int i = 0; i < 5; ++i) {
        auto& car = box("Car" + std::to_string(i), {float(i * 3 - 6), 0, 0});
        body(car);
        logs.push_back(&car.add<Recorder>());
        cars.push_back(&car);
    }
    // The second car the zone hears of is switched off at once: its pair ends before the rest.
    int heard = 0;
    GameObject* off = nullptr;
    zoneLog.onEnter = [&](Collider& other) {
        if (++heard != 2) return;
        off = &other.gameObject();
        off->setActive(false);
    };
    steps(1);
    ASSERT_NE(off, nullptr);
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i] == off) continue;
        const std::string& name = cars[i]->name();
        EXPECT_EQ(zoneLog.count("enter:" + name), 1) << name;
        EXPECT_EQ(logs[i]->events, std::vector<std::string>{"enter:Zone"}) << name;
    }
    steps(1);
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i] == off) continue;
        EXPECT_EQ(logs[i]->events.back(), "stay:Zone") << cars[i]->name();
    }
}

TEST_F(PhysicsFixture, ReportsSkipDisabledComponentsAndInactiveObjects) {
    auto& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
    auto& zoneLog = zone.add<Recorder>();
    zoneLog.setEnabled(false);
    auto& a = box("A", {0, 0, 0});
    body(a);
    steps(3);
    EXPECT_TRUE(zoneLog.events.empty());
    zoneLog.setEnabled(true);
    steps(1);
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"stay:A"});
}

TEST_F(PhysicsFixture, TriggerBoxBuiltAtRunTimeOnAMovingBodyFollowsIt) {
    // A traffic car builds its look-ahead box after creation and resizes it afterwards.
    auto& car = box("Traffic", {0, 0, 0}, {2, 1, 4});
    auto& rb = body(car);
    auto& look = world.spawn("TriggerVolume", {0, 0, 0}, &car.transform());
    auto& trig = look.add<BoxCollider>();
    trig.isTrigger = true;
    steps(1);
    trig.size = {3, 1, 16};
    trig.center = {0, 0, 8};
    auto& cone = box("Cone", {0, 0, 30}, {1, 1, 1});
    body(cone, false, true);
    auto& coneLog = cone.add<Recorder>();

    rb.setVelocity({0, 0, 10});
    steps(60); // the look-ahead box reaches z 28, short of the cone
    EXPECT_TRUE(coneLog.events.empty());
    steps(15); // now z 31: the cone is inside, the car itself 12 units short
    EXPECT_EQ(coneLog.count("enter:TriggerVolume"), 1);
    EXPECT_EQ(coneLog.count("hit:Traffic"), 0);
    EXPECT_NEAR(car.transform().position().z, 15.f, 0.1f);
}

TEST_F(PhysicsFixture, CollidersMovedWithinTheirBodyFollowTheirObject) {
    // An enemy's sensor and bumper are child objects that the game moves about on the car.
    auto& enemy = world.spawn("Enemy", {0, 0, 0});
    body(enemy, false, true);
    auto& sensor = world.spawn("Sensor", {0, 0, 0}, &enemy.transform());
    auto& zone = sensor.add<BoxCollider>();
    zone.isTrigger = true;
    auto& bumper = world.spawn("Bumper", {0, 0, 0}, &enemy.transform());
    bumper.add<BoxCollider>();
    auto& crate = box("Crate", {0, 0, 10});
    body(crate);
    auto& crateLog = crate.add<Recorder>();
    steps(1);
    EXPECT_TRUE(crateLog.events.empty());

    sensor.transform().setLocalPosition({0, 0, 10});
    bumper.transform().setLocalPosition({5, 0, 0});
    steps(1);
    EXPECT_EQ(crateLog.count("enter:Sensor"), 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({5, 5, 0}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Bumper");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10.f));
    // Grown by scaling its object.
    bumper.transform().setLocalScale({1, 4, 1});
    steps(1);
    ASSERT_TRUE(Physics::raycast({5, 5, 0}, {0, -1, 0}, hit, 10.f));
    EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
}

// A push zone beside the road: every step a body stays inside, it is pushed along x.
class PushZone : public Behaviour {
public:
    ForceMode mode = ForceMode::Force;
    void onTriggerStay(Collider& other) override {
        if (Rigidbody* rb = other.attachedRigidbody()) rb->addForce({10, 0, 0}, mode);
    }
};

TEST_F(PhysicsFixture, PushesFromATriggerStayReachTheBodyEveryStep) {
    struct Case {
        ForceMode mode;
        float perStep; // velocity gained per stay report, mass 2, step 0.02
    };
    const Case cases[] = {{ForceMode::Force, 10.f / 2.f * 0.02f}, {ForceMode::Impulse, 10.f / 2.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto& zone = box("Zone", {0, 0, 0}, {1000, 10, 10}, true);
        zone.add<PushZone>().mode = c.mode;
        auto& crate = box("Crate", {0, 0, 0});
        auto& rb = body(crate);
        rb.setMass(2.f);
        steps(1); // enter
        steps(5); // five stays
        // The push of the last stay is still waiting for the next step.
        const float expected = c.mode == ForceMode::Force ? c.perStep * 4.f : c.perStep * 5.f;
        EXPECT_NEAR(rb.velocity().x, expected, 1e-3f);
        world.destroy(&zone);
        world.destroy(&crate);
        world.frame();
    }
}

TEST_F(PhysicsFixture, TriggersNeedABodyOnOneSide) {
    auto& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
    auto& zoneLog = zone.add<Recorder>();
    box("Rock", {0, 0, 0}); // scenery inside scenery: no report
    steps(2);
    EXPECT_TRUE(zoneLog.events.empty());
}

TEST_F(PhysicsFixture, SceneryMovedIntoASleepingBodyWakesAndPushesIt) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = box("Crate", {0, 0.5f, 0});
    auto& rb = body(crate, true);
    steps(200);
    ASSERT_TRUE(rb.isSleeping());
    auto& wall = box("Wall", {-3, 0.5f, 0}, {1, 2, 4});
    steps(1);
    wall.transform().setPosition({-0.6f, 0.5f, 0}); // 0.4 into the crate
    steps(20);
    EXPECT_FALSE(rb.isSleeping());
    EXPECT_GT(crate.transform().position().x, 0.2f);
}

} // namespace
