/*
 * Runs a small physics world and checks what objects hear, where bodies end up and what queries
 * return. Scenes are built through the fixture, then stepped by hand, or run by whole frames where
 * destruction, interpolation or the fixed loop matters, and the results are compared with values
 * worked from the 0.02 second step. Poses pass both ways: a test places objects through their
 * transforms, and a step writes the poses of dynamic bodies back. Destruction waits for the end of
 * a frame, so world.frame() follows world.destroy before a test relies on the object being gone.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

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
    // The car overlaps from i 26 (z 9.1) to i 31 (z 10.85), which makes six steps; i 25 gives 8.75
    // and i 32 gives 11.2, both outside.
    ASSERT_EQ(inside, 6);
    EXPECT_EQ(gateLog.count("enter:Car"), 1);
    EXPECT_EQ(gateLog.count("exit:Car"), 1);
    // The step that reports the enter gives no stay, so six overlapping steps leave five stays.
    // The exit comes on the first step outside.
    EXPECT_EQ(gateLog.count("stay:Car"), inside - 1);
    ASSERT_FALSE(gateLog.events.empty());
    EXPECT_EQ(gateLog.events.front(), "enter:Car");
    EXPECT_EQ(gateLog.events.back(), "exit:Car");
    // The car side hears the same story about the gate.
    EXPECT_EQ(carLog.count("enter:Gate"), 1);
    EXPECT_EQ(carLog.count("exit:Gate"), 1);
    EXPECT_EQ(carLog.count("stay:Gate"), inside - 1);
}

TEST_F(PhysicsFixture, ContactReachesBothBodiesAndTheObjectOwningTheBody) {
    auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& groundLog = ground.add<Recorder>();
    // A crate whose collider sits on a child object: the root with the body hears too.
    auto& crate = world.spawn("Crate", {0, 2, 0});
    auto& crateLog = crate.add<Recorder>();
    body(crate, true);
    // The shell carries the collider and the crate above it carries the body, so one contact has
    // two listeners on this side. The ground is told about the shell, the object with the
    // collider, and not about the crate.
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
    // The normal is given from the listener's side: in the crate's log it points away from the
    // ground.
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.f, 0.05f); // pushes the crate up
    EXPECT_NEAR(hit.contacts[0].point.y, 0.f, 0.1f);
    // This is the other side's velocity minus the listener's own. The ground stands still and the
    // crate moves down, so y comes out positive.
    EXPECT_GT(hit.relativeVelocity.y, 1.f); // the ground rises toward the falling crate
    // The collision names the other side's body, and the ground has none.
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
    // Unlike the switch-off above, this takes effect in the frame that follows, and the exit is
    // looked for after it.
    world.destroy(&b);
    world.frame(); // end-of-frame destruction
    EXPECT_EQ(zoneLog.count("exit:B"), 1);

    zoneLog.events.clear();
    a.setActive(true);
    steps(1);
    // A comes back at the same place inside the zone, yet it is a new enter and not a stay,
    // because switching it off ended the old pair.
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
    // The test does not assume whether A or B is reported first. The hook notes the one it sees,
    // and the checks below are worded through seen and rest.
    zoneLog.onEnter = [&](Collider& other) {
        // Acts on the first enter only; a later one must not switch off or destroy anything more.
        if (!seen.empty()) return;
        seen = other.gameObject().name();
        GameObject* rest = seen == "A" ? bRef.get() : aRef.get();
        rest->setActive(false);
        world.destroy(&other.gameObject());
    };
    steps(1);
    ASSERT_FALSE(seen.empty());
    const std::string rest = seen == "A" ? "B" : "A";
    // The zone's report about the other car was due in the same step, but that car went inactive
    // before its turn, so it is dropped.
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"enter:" + seen});
    // The switched-off car hears nothing; the doomed one still gets its report this step.
    EXPECT_TRUE((seen == "A" ? bLog : aLog).events.empty());
    // Destruction is deferred, so the doomed car is still there to hear its own side of the pair.
    EXPECT_EQ((seen == "A" ? aLog : bLog).events, std::vector<std::string>{"enter:Zone"});
    world.frame();
    steps(3);
    EXPECT_EQ(zoneLog.count("exit:" + seen), 1);
    // The zone was not told that this car entered, so it must not be told that it left either.
    EXPECT_EQ(zoneLog.count("enter:" + rest) + zoneLog.count("exit:" + rest), 0);
    EXPECT_EQ(zoneLog.events.back(), "exit:" + seen);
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
    // The pair began while the recorder was off and that enter is not played again later. Once
    // enabled, the recorder joins in with the stay of a pair already under way.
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
    // Both fields are changed on a live collider after it has been stepped once. The box now
    // reaches from the car's centre to 16 units ahead, so the next steps have to use the new
    // shape.
    trig.size = {3, 1, 16};
    trig.center = {0, 0, 8};
    auto& cone = box("Cone", {0, 0, 30}, {1, 1, 1});
    body(cone, false, true);
    auto& coneLog = cone.add<Recorder>();

    rb.setVelocity({0, 0, 10});
    // Sixty steps of 10 * 0.02 move the car 12 units, and the cone's near face is at 29.5. Fifteen
    // more steps add 3 units and carry the box past that face.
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

    // The enemy itself stays where it is; only the offsets of its children change. The body's
    // combined shape has to pick up the new offsets at the next step. The enemy stands at the
    // origin, so these local positions are world positions too.
    sensor.transform().setLocalPosition({0, 0, 10});
    bumper.transform().setLocalPosition({5, 0, 0});
    steps(1);
    EXPECT_EQ(crateLog.count("enter:Sensor"), 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({5, 5, 0}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Bumper");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The bumper has left its old place at the origin, so no solid box remains under this ray.
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10.f));
    // Grown by scaling its object.
    bumper.transform().setLocalScale({1, 4, 1});
    steps(1);
    ASSERT_TRUE(Physics::raycast({5, 5, 0}, {0, -1, 0}, hit, 10.f));
    // Scaled by 4, the unit box is 2 high on each side of its centre, so the ray from y 5 meets it
    // after 3 instead of 4.5.
    EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
}

// A push zone beside the road: every step a body stays inside, it is pushed along x.
class PushZone : public Behaviour {
public:
    ForceMode mode = ForceMode::Force;
    void onTriggerStay(Collider& other) override {
        // A collider without a body gives null here and is not pushed.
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
        // Long enough along x that the crate cannot be pushed out while the stays are counted.
        auto& zone = box("Zone", {0, 0, 0}, {1000, 10, 10}, true);
        zone.add<PushZone>().mode = c.mode;
        auto& crate = box("Crate", {0, 0, 0});
        auto& rb = body(crate);
        rb.setMass(2.f);
        // The first overlapping step reports an enter, which PushZone does not handle, so no push
        // comes from it.
        steps(1); // enter
        steps(5); // five stays
        // The push of the last stay is still waiting for the next step.
        const float expected = c.mode == ForceMode::Force ? c.perStep * 4.f : c.perStep * 5.f;
        // A force adds 10 / 2 * 0.02 = 0.1 per stay, and four of the five have been applied: 0.4.
        // An impulse changes the velocity at once, so all five count: 5 * 5 = 25.
        EXPECT_NEAR(rb.velocity().x, expected, 1e-3f);
        // Clears the scene for the next mode; a leftover zone would push the next crate as well.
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

// ---------------------------------------------------------------- queries

TEST_F(PhysicsFixture, RaycastReturnsTheNearestHitOnTheMaskedLayers) {
    auto& near = box("Near", {0, 0, 10}, {2, 2, 2});
    near.setLayer(3);
    auto& far = box("Far", {0, 0, 20}, {2, 2, 2});
    far.setLayer(5);
    box("Ghost", {0, 0, 5}, {2, 2, 2}, true); // trigger, on layer 0

    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* hit;
        float distance;
    };
    // Distances run from z 0 to the near face: Near 10 - 1 = 9, Far 20 - 1 = 19, Ghost 5 - 1 = 4.
    // The row for layer 7 matches no box, and the last row shows that a trigger can be the nearest
    // hit once triggers are included.
    const Case cases[] = {
        {~0, QueryTriggerInteraction::Ignore, "Near", 9.f},
        {1 << 5, QueryTriggerInteraction::Ignore, "Far", 19.f},
        {1 << 3 | 1 << 5, QueryTriggerInteraction::Ignore, "Near", 9.f},
        {1 << 7, QueryTriggerInteraction::Ignore, nullptr, 0.f},
        {~0, QueryTriggerInteraction::Collide, "Ghost", 4.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool got = Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, c.mask, c.triggers);
        ASSERT_EQ(got, c.hit != nullptr);
        // Without a hit there is no collider to follow, so the checks below are skipped.
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    }
    // Too short to reach, and a ray that starts inside a box does not see it.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 8.5f));
    // Starts at the centre of Near, whose own faces are not reported, so the first hit is Far.
    RaycastHit inside;
    ASSERT_TRUE(Physics::raycast({0, 0, 10}, {0, 0, 1}, inside, 100.f));
    EXPECT_EQ(inside.collider->gameObject().name(), "Far");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, 100.f)); // no direction
}

TEST_F(PhysicsFixture, SlantedRaysHitALongRoadEverywhere) {
    // Wheel rays of a tilted car against a road piece 2000 units long.
    auto& road = box("Road", {0, -0.5f, 900}, {40, 1, 2000});
    int misses = 0;
    // Varies height, slant and place together: starts are 0.4 to 0.52 above the surface and at z 0
    // to 1393, on a road that runs from z -100 to 1900. A 0.7 ray therefore has to hit every time.
    for (int i = 0; i < 200; ++i) {
        Vector3 from{-15.f + float(i % 31), 0.4f + float(i % 7) * 0.02f, float(i) * 7.f};
        Vector3 dir{float(i % 5 - 2) * 0.01f, -1.f, float(i % 3 - 1) * 0.01f};
        RaycastHit hit;
        if (!Physics::raycast(from, dir, hit, 0.7f) || hit.collider != road.getComponent<Collider>())
            ++misses;
        else
            EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    }
    EXPECT_EQ(misses, 0);
}

TEST_F(PhysicsFixture, RaycastFindsEachColliderOfACompoundBody) {
    auto& truck = world.spawn("Truck", {0, 0, 10});
    body(truck);
    // The truck has a body and no collider of its own; cab and bed supply the shapes. A hit must
    // name the part that was struck, while its rigidbody is the truck's.
    auto& cab = world.spawn("Cab", {0, 0, 8}, &truck.transform());
    cab.add<BoxCollider>();
    auto& bed = world.spawn("Bed", {0, 0, 12}, &truck.transform());
    bed.add<BoxCollider>();
    bed.setLayer(4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Cab");
    EXPECT_EQ(hit.rigidbody(), truck.getComponent<Rigidbody>());
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 4));
    EXPECT_EQ(hit.collider->gameObject().name(), "Bed");
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
    auto all = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100.f);
    ASSERT_EQ(all.size(), 2u);
    // The list comes nearest first: the cab's face at 7.5, then the bed's at 11.5.
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(PhysicsFixture, OverlapSphereFindsExactlyTheOverlappingColliders) {
    box("Inside", {0, 0, 0});
    box("Touching", {2.45f, 0, 0});    // near face at 1.95, radius 2
    box("JustOutside", {2.55f, 0, 0}); // near face at 2.05
    box("Corner", {1.9f, 1.9f, 0});    // box corner at (1.4, 1.4): 1.98 away
    box("CornerOut", {2.f, 2.f, 0});   // corner at (1.5, 1.5): 2.12 away
    auto& ball = world.spawn("Ball", {0, -2.9f, 0});
    ball.add<SphereCollider>().radius = 1.f; // 1.9 away
    auto& pole = world.spawn("Pole", {0, 0, -3.4f});
    pole.add<CapsuleCollider>().radius = 1.5f; // 1.9 away
    auto& other = box("OtherLayer", {0, 0.5f, 0});
    other.setLayer(9);
    box("Trigger", {0, 0, 0}, Vector3::one(), true);

    // Sorted names make the comparison independent of the order of the results.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found)
            out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2.f, ~(1 << 9))),
              (std::vector<std::string>{"Ball", "Corner", "Inside", "Pole", "Touching"}));
    // OtherLayer spans y 0 to 1 and so overlaps the sphere; the mask alone decides that it is
    // missing above and the only one here.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2.f, 1 << 9)), std::vector<std::string>{"OtherLayer"});
    auto withTriggers = names(Physics::overlapSphere({0, 0, 0}, 0.5f, ~0, QueryTriggerInteraction::Collide));
    EXPECT_EQ(withTriggers, (std::vector<std::string>{"Inside", "OtherLayer", "Trigger"}));
    // A radius of zero gives an empty result, although boxes surround the centre.
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 0.f).empty());
}

TEST_F(PhysicsFixture, QueriesSeeObjectsCreatedThisFrameAndForgetDisabledOnes) {
    auto& wall = box("Wall", {0, 0, 5});
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10.f));
    // Switches off the component and leaves the object active; ray and sphere must both forget it
    // without a step between.
    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10.f));
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 5}, 1.f).empty());
}

TEST_F(PhysicsFixture, MeshColliderIsSolidGround) {
    auto& road = world.spawn("Road", {0, 0, 0});
    auto& mesh = road.add<MeshCollider>();
    // Four corners at y 0 and two triangles over the diagonal 0 to 2. The cross product of the
    // edges points up for both, the side from which the ray and the crate arrive.
    mesh.setMesh({{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2}});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({3, 5, 3}, {0, -1, 0}, hit, 20.f));
    EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
    EXPECT_EQ(hit.collider, &mesh);
    auto& crate = box("Crate", {0, 2, 0});
    body(crate, true);
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

// ---------------------------------------------------------------- filtering

TEST_F(PhysicsFixture, IgnoreCollisionStopsContactsForThatPairOnly) {
    auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& ghost = box("Ghost", {-2, 1, 0});
    body(ghost, true);
    auto& crate = box("Crate", {2, 1, 0});
    body(crate, true);
    auto& groundLog = ground.add<Recorder>();
    // The pair is set as ghost and ground and asked for as ground and ghost, so it has to be
    // stored without an order.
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
    // The crate rests at y 0.5, so it has to sink more than half a unit for the next check; a pair
    // that kept its old contact would hold it up.
    steps(20);
    EXPECT_LT(crate.transform().position().y, 0.f);
    EXPECT_EQ(groundLog.count("leave:Crate"), 1);
}

TEST_F(PhysicsFixture, IgnorePairsSurviveAPooledBulletBeingSwitchedOffAndOn) {
    auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& bullet = box("Bullet", {0, 1, 0});
    body(bullet, true);
    Physics::ignoreCollision(*bullet.getComponent<Collider>(), *ground.getComponent<Collider>());
    // The pair was set once and is not set again after this, so it has to outlive the time the
    // collider is switched off.
    bullet.setActive(false);
    bullet.transform().setPosition({0, 1, 0});
    bullet.setActive(true);
    // If the pair had been lost, the bullet would come to rest on the ground at about y 0.5.
    steps(40);
    EXPECT_LT(bullet.transform().position().y, -1.f);
}

TEST_F(PhysicsFixture, SceneryMovedIntoASleepingBodyWakesAndPushesIt) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = box("Crate", {0, 0.5f, 0});
    auto& rb = body(crate, true);
    // Four seconds without disturbance, to let the body fall asleep; the rest of the test means
    // nothing unless it does.
    steps(200);
    ASSERT_TRUE(rb.isSleeping());
    // Its near face is at x -2.5, clear of the crate's side at -0.5, so the step that follows
    // leaves the crate asleep.
    auto& wall = box("Wall", {-3, 0.5f, 0}, {1, 2, 4});
    steps(1);
    wall.transform().setPosition({-0.6f, 0.5f, 0}); // 0.4 into the crate
    steps(20);
    EXPECT_FALSE(rb.isSleeping());
    // The wall has no body and cannot give way, so the crate alone has to make up the overlap.
    // Half of the 0.4 is enough to pass.
    EXPECT_GT(crate.transform().position().x, 0.2f);
}

TEST_F(PhysicsFixture, LayerCollisionMatrixIsSymmetricAndChecksEachPair) {
    auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ground.setLayer(8);
    auto& bullet = box("Bullet", {0, 1, 0});
    bullet.setLayer(9);
    body(bullet, true);
    // Set as 9 and 8, then read as 8 and 9. Layer 9 still meets itself, so the rule covers the
    // pair and not the whole layer.
    Physics::ignoreLayerCollision(9, 8);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(9, 9));
    steps(40);
    EXPECT_LT(bullet.transform().position().y, -1.f);
    Physics::ignoreLayerCollision(40, 1); // out of range: logged, nothing changes
    EXPECT_TRUE(logging::contains("layers run from 0 to 31"));
}

// ---------------------------------------------------------------- bodies and forces

TEST_F(PhysicsFixture, ExplosionForceFallsOffWithDistanceAndStopsAtTheRadius) {
    struct Case {
        float x;        // body centre; its near face is half a unit closer
        float expected; // velocity change for an impulse of 10 on a mass of 1
    };
    // The push fades as 1 - distance / radius, with the distance taken to the nearest face and not
    // to the centre. For x 1.5 the face is at 1, which leaves 10 * 0.9 = 9. At x 10.4 the centre
    // is already outside the radius, but the face at 9.9 still earns 0.1; at 10.6 the face is at
    // 10.1 and the body gets nothing.
    const Case cases[] = {{1.5f, 10.f * (1.f - 1.f / 10.f)},
                          {5.5f, 10.f * (1.f - 5.f / 10.f)},
                          {10.4f, 10.f * (1.f - 9.9f / 10.f)},
                          {10.6f, 0.f},
                          {30.f, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        auto& go = box("Target", {c.x, 0, 0});
        auto& rb = body(go);
        rb.addExplosionForce(10.f, {0, 0, 0}, 10.f, 0.f, ForceMode::Impulse);
        // No step is needed, since an impulse shows in the velocity at once.
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f);
        EXPECT_NEAR(rb.velocity().y, 0.f, 1e-3f);
        world.destroy(&go);
        world.frame();
    }
    // The upward modifier lowers the blast point, so the body is thrown up and away.
    auto& go = box("Lifted", {5.5f, 0, 0});
    auto& rb = body(go);
    rb.addExplosionForce(10.f, {0, 0, 0}, 10.f, 3.f, ForceMode::Impulse);
    EXPECT_GT(rb.velocity().y, 1.f);
    EXPECT_GT(rb.velocity().x, 1.f);
    // Kinematic bodies and zero radii are left alone.
    rb.setIsKinematic(true);
    rb.addExplosionForce(10.f, {0, 0, 0}, 10.f, 0.f, ForceMode::Impulse);
    // The lift above had left the body moving, so a zero here shows both that the blast did
    // nothing and that a kinematic body reports no leftover speed.
    EXPECT_NEAR(rb.velocity().magnitude(), 0.f, 1e-4f);
}

TEST_F(PhysicsFixture, ForceModesScaleWithMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step for 10 along x on a mass of 2
    };
    // Force and Acceleration are spread over the step of 0.02, the other two act in full. Force
    // and Impulse are divided by the mass: 0.1 and 5, against 0.2 and 10 for the two that ignore
    // it.
    const Case cases[] = {{ForceMode::Force, 10.f / 2.f * 0.02f},
                          {ForceMode::Acceleration, 10.f * 0.02f},
                          {ForceMode::Impulse, 10.f / 2.f},
                          {ForceMode::VelocityChange, 10.f}};
    for (const auto& c : cases) {
        auto& go = box("B", {0, 0, 0});
        auto& rb = body(go);
        rb.setMass(2.f);
        rb.addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f) << int(c.mode);
        world.destroy(&go);
        world.frame();
    }
    // Torques the same way: a unit cube of mass 2 turns about y with an inertia of 1/3.
    const Case torques[] = {{ForceMode::Force, 3.f * 0.02f},
                            {ForceMode::Acceleration, 0.02f},
                            {ForceMode::Impulse, 3.f},
                            {ForceMode::VelocityChange, 1.f}};
    // The inertia is 2 / 12 * (1 + 1) = 1/3, so a torque of 1 turns the cube at 3 per second
    // squared. Over a step that makes 0.06, and as an impulse 3. The modes that ignore mass ignore
    // inertia too and give 0.02 and 1.
    for (const auto& c : torques) {
        auto& go = box("T", {0, 0, 0});
        auto& rb = body(go);
        rb.setMass(2.f);
        // Angular drag would take a share of the turn during the step and blur the comparison.
        rb.setAngularDrag(0.f);
        rb.addTorque({0, 1, 0}, c.mode);
        steps(1);
        // The tolerance is one percent of the expected value, because the cases range from 0.02 to
        // 3 and one fixed margin would be too loose for the smallest.
        EXPECT_NEAR(rb.angularVelocity().y, c.expected, c.expected * 0.01f) << int(c.mode);
        EXPECT_NEAR(rb.angularVelocity().x, 0.f, 1e-4f) << int(c.mode);
        world.destroy(&go);
        world.frame();
    }
    // Forces in the body's own axes turn with it.
    auto& go = box("Turned", {0, 0, 0});
    // A quarter turn about y points the body's own z axis along world x, so the push along local z
    // below has to come out as x.
    go.transform().setRotation(Quaternion::euler(0, 90, 0));
    auto& rb = body(go);
    rb.addRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb.velocity().x, 1.f, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, 0.f, 1e-4f);
}

TEST_F(PhysicsFixture, FrozenYStaysUnderAPushAndGravity) {
    auto& car = box("Car", {0, 1, 0});
    auto& rb = body(car, true);
    rb.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationZ);
    rb.addForce({0, 50, 0}, ForceMode::Impulse);
    rb.addForce({3, 0, 0}, ForceMode::VelocityChange);
    // Replaces whatever velocity the two pushes left. The 7 along y is a third way to try to lift
    // the car, beside the impulse and gravity; x is 3 and must not be held back.
    rb.setVelocity({3, 7, 0});
    steps(50);
    EXPECT_NEAR(car.transform().position().y, 1.f, 1e-4f);
    // One second at 3 units per second: the freeze on y leaves the motion along x alone.
    EXPECT_NEAR(car.transform().position().x, 3.f, 0.05f);
    // Releasing the freeze lets gravity take it.
    rb.setConstraints(RigidbodyConstraints::None);
    steps(10);
    EXPECT_LT(car.transform().position().y, 0.9f);
}

TEST_F(PhysicsFixture, KinematicBodyMovedByItsTransformPushesADynamicOne) {
    auto& ram = box("Ram", {0, 0, 0});
    body(ram, false, true);
    auto& crate = box("Crate", {0, 0, 1.5f});
    auto& crateRb = body(crate);
    // The ram's front starts at z 0.5 and the crate's back at 1, so they meet after a few steps
    // and the ram drives the crate from there on.
    for (int i = 1; i <= 50; ++i) {
        ram.transform().setPosition({0, 0, i * 0.1f}); // 5 units per second
        steps(1);
    }
    // The ram ends at z 5, so touching boxes put the crate's centre at 6. The 0.1 left over allows
    // for a little overlap.
    EXPECT_GT(crate.transform().position().z, 5.f + 0.9f);
    // A ram that merely jumped from place to place would shift the crate without giving it this
    // speed. The ram's velocity has to come from how far its transform moved in each step.
    EXPECT_GT(crateRb.velocity().z, 3.f);
    // The ram itself goes exactly where the game put it.
    EXPECT_NEAR(ram.transform().position().z, 5.f, 1e-5f);
}

TEST_F(PhysicsFixture, PlacingADynamicBodyMovesItAndKeepsItsVelocity) {
    auto& car = box("Car", {0, 0, 0});
    auto& rb = body(car);
    rb.setVelocity({0, 0, 10});
    steps(5);
    EXPECT_NEAR(car.transform().position().z, 1.f, 1e-3f);
    // Writes the transform of a dynamic body between steps. The next step has to take this pose
    // over instead of overwriting it with the simulated one.
    car.transform().setPositionAndRotation({0, 2, 100}, Quaternion::identity());
    steps(1);
    // The new place plus one step of motion, 10 * 0.02 = 0.2, which shows that the velocity
    // survived the move.
    EXPECT_NEAR(car.transform().position().z, 100.2f, 1e-3f);
    EXPECT_NEAR(car.transform().position().y, 2.f, 1e-3f);
    EXPECT_NEAR(rb.velocity().z, 10.f, 1e-3f);
}

TEST_F(PhysicsFixture, VelocitySetOnAFreshBodyAndSettingsChangesApply) {
    auto& car = box("Car", {0, 0, 0});
    auto& rb = body(car);
    rb.setVelocity({0, 0, 5});
    // Read before the first step, so a velocity set on a new body must be kept from the start.
    EXPECT_NEAR(rb.velocity().z, 5.f, 1e-5f);
    rb.setMass(3.f);
    steps(1);
    EXPECT_NEAR(rb.velocity().z, 5.f, 1e-5f); // a mass change keeps the motion
    rb.setUseGravity(true);
    steps(10);
    EXPECT_LT(rb.velocity().y, -1.5f);
    rb.setIsKinematic(true);
    steps(1);
    // Taken after one step as a kinematic body, so gravity and the speed it had before may no
    // longer move it. The comparison below is exact.
    Vector3 p = car.transform().position();
    steps(10);
    EXPECT_EQ(car.transform().position(), p);
}

TEST_F(PhysicsFixture, CollidersJoinABodyAddedLaterAndStayWhenItGoes) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = box("Crate", {0, 3, 0});
    // The lid's underside, 3.75 - 0.25 = 3.5, lies right on top of the crate. It belongs to the
    // crate's hierarchy and so becomes part of the body added later.
    auto& lid = world.spawn("Lid", {0, 3.75f, 0}, &crate.transform());
    lid.add<BoxCollider>().size = {1, 0.5f, 1};
    steps(5);
    EXPECT_NEAR(crate.transform().position().y, 3.f, 1e-5f); // scenery until it has a body
    // Added directly and not through body(), which would switch gravity off; the crate falls with
    // the settings a new Rigidbody has.
    auto& rb = crate.add<Rigidbody>();
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(lid.getComponent<Collider>()->attachedRigidbody(), &rb);
    // Without its body the crate is scenery again: it holds still and still blocks rays.
    world.destroy(&rb);
    // What was destroyed is the component, not the crate. It goes at the end of this frame, and
    // the lid has to drop its link to it as well.
    world.frame();
    EXPECT_EQ(lid.getComponent<Collider>()->attachedRigidbody(), nullptr);
    Vector3 p = crate.transform().position();
    steps(20);
    EXPECT_EQ(crate.transform().position(), p);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 20.f));
    // The lid lies on the crate, so a ray from above meets it first: child colliders are still
    // found after the body has gone.
    EXPECT_EQ(hit.collider->gameObject().name(), "Lid");
}

TEST_F(PhysicsFixture, InterpolatedBodiesMoveEveryFrameAndPlacementStillWins) {
    // Frames at 60 per second over steps at 50: without blending some frames show no motion.
    auto run = [&](bool interpolate) {
        auto& go = box(interpolate ? "Smooth" : "Stepped", {interpolate ? 5.f : -5.f, 0, 0});
        auto& rb = body(go);
        rb.setInterpolate(interpolate);
        rb.setVelocity({0, 0, 10});
        // Lets the motion get going before measuring, so that the first frames do not count toward
        // the smallest and largest move.
        world.frames(3);
        float last = go.transform().position().z, minStep = 1e9f, maxStep = 0.f;
        for (int i = 0; i < 60; ++i) {
            world.frame();
            float z = go.transform().position().z;
            minStep = std::min(minStep, z - last);
            maxStep = std::max(maxStep, z - last);
            last = z;
        }
        return std::pair{minStep, maxStep};
    };
    // Six frames at 60 per second last as long as five steps at 50. So one frame in six runs no
    // step and shows no motion, while the others show a whole step of 10 * 0.02 = 0.2.
    auto [stepMin, stepMax] = run(false);
    EXPECT_NEAR(stepMin, 0.f, 1e-4f);
    EXPECT_NEAR(stepMax, 0.2f, 1e-3f);
    // Blended, each frame moves by its own share, 10 / 60 or about 0.167, so smallest and largest
    // nearly agree.
    auto [smoothMin, smoothMax] = run(true);
    EXPECT_NEAR(smoothMin, 10.f / 60.f, 0.01f);
    EXPECT_NEAR(smoothMax, 10.f / 60.f, 0.01f);

    // Placing an interpolated body still moves it there at once.
    auto* smooth = world.find("Smooth");
    smooth->transform().setPosition({5, 0, 500});
    world.frame();
    // One frame is shorter than a step and so adds one step of motion at most, 0.2. Blending from
    // the old place would show the body short of 500, which the next check rules out.
    EXPECT_NEAR(smooth->transform().position().z, 500.f, 0.21f);
    EXPECT_GE(smooth->transform().position().z, 500.f);
}

TEST_F(PhysicsFixture, ChangingAnInterpolatedBodyDoesNotSetItBack) {
    // Two cars side by side; one of them is changed between steps, where its shown pose trails.
    auto make = [&](const char* name, float x) -> Rigidbody& {
        auto& go = box(name, {x, 0, 0});
        auto& rb = body(go);
        rb.setInterpolate(true);
        rb.setVelocity({0, 0, 30});
        return rb;
    };
    Rigidbody& changed = make("Changed", -5);
    Rigidbody& plain = make("Plain", 5);
    // Four frames last about 0.067 seconds, three steps and a remainder. The changes below
    // therefore fall between two steps, while the shown pose differs from the simulated one.
    world.frames(4);
    changed.setMass(3.f);
    changed.setCenterOfMass({0, -0.3f, 0});
    for (int i = 0; i < 10; ++i) {
        world.frame();
        // At 30 units per second a step covers 0.6. Restarting the changed body from its shown
        // pose would leave it behind by a part of that, far more than 0.001.
        EXPECT_NEAR(changed.transform().position().z, plain.transform().position().z, 1e-3f) << i;
    }
    // Its box went along with it: both boxes are met at the same place.
    RaycastHit a, b;
    // Rays meet the collision shapes and not the shown transforms, so equal distances prove that
    // the simulated poses agree too.
    ASSERT_TRUE(Physics::raycast({-5, 0, 0}, {0, 0, 1}, a, 100.f));
    ASSERT_TRUE(Physics::raycast({5, 0, 0}, {0, 0, 1}, b, 100.f));
    EXPECT_EQ(a.collider->gameObject().name(), "Changed");
    EXPECT_NEAR(a.distance, b.distance, 1e-3f);
}

TEST_F(PhysicsFixture, NonFiniteInputIsRefusedWithALogLine) {
    auto& a = box("A", {0, 0, 0});
    auto& ra = body(a);
    ra.setVelocity({0, 0, 1});
    const float nan = std::nanf("");
    // Both this and the infinite velocity below are dropped whole, so the velocity of 1 along z
    // set above stays in force.
    ra.addForce({nan, 0, 0}, ForceMode::Impulse);
    ra.setVelocity({0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_TRUE(logging::contains("ignored a non-finite"));
    // The transform takes the value without complaint; it is the step that finds it and refuses to
    // carry it into the body.
    a.transform().setPosition({nan, 0, 0});
    steps(5);
    EXPECT_TRUE(logging::contains("non-finite position"));
    // The body goes on with its last good state, so the bad position did not spread into its
    // velocity.
    EXPECT_NEAR(ra.velocity().z, 1.f, 1e-5f);
    EXPECT_TRUE(std::isfinite(ra.velocity().x));
    // The rest of the world goes on.
    EXPECT_TRUE(Physics::raycast({0, 0, -10}, {0, 0, 1}, 20.f));
}

TEST_F(PhysicsFixture, DragSlowsABodyDown) {
    auto& a = box("A", {0, 0, 0});
    auto& ra = body(a);
    ra.setDrag(1.f);
    ra.setVelocity({10, 0, 0});
    steps(50); // one second
    // Each step divides the speed by 1 + 1 * 0.02, so 50 steps leave 10 / 1.02^50, about 3.72.
    // Multiplying by 0.98 instead would give about 3.64 and miss the tolerance.
    EXPECT_NEAR(ra.velocity().x, 10.f / std::pow(1.02f, 50.f), 0.05f);
}

TEST_F(PhysicsFixture, GravityIsSharedByTheWorld) {
    auto& a = box("A", {0, 0, 0});
    auto& ra = body(a, true);
    // Changed after the body was made, so bodies already in the world have to follow it.
    Physics::setGravity({0, -20, 0});
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -20, 0}));
    steps(10);
    // Ten steps of 0.02 under 20 give 20 * 0.2 = 4 downward.
    EXPECT_NEAR(ra.velocity().y, -4.f, 1e-3f);
}

TEST_F(PhysicsFixture, FrameLoopStepsPhysicsAfterFixedUpdate) {
    auto& a = box("A", {0, 0, 0});
    auto& ra = body(a);
    ra.setVelocity({0, 0, 1});
    // Goes through the frame loop and not through steps(), so the loop itself has to run the
    // physics.
    world.advance(1.0);
    // Ties the distance to the loop's own count of fixed steps: at 1 unit per second each of them
    // must have moved the body 0.02. The next check then asks that the count fits one second.
    EXPECT_NEAR(a.transform().position().z, float(world.time().fixedStepCount) * 0.02f, 1e-3f);
    EXPECT_NEAR(a.transform().position().z, 1.f, 0.05f);
}

TEST_F(PhysicsFixture, ColliderBoundsAndClosestPointFollowTheTransform) {
    auto& go = world.spawn("Box", {1, 2, 3});
    go.transform().setLocalScale({2, 1, 1});
    go.transform().setRotation(Quaternion::euler(0, 90, 0));
    auto& c = go.add<BoxCollider>();
    // Scaled by 2, 1 and 1 this makes a box of 2 by 1 by 2. The quarter turn swaps its x and z
    // extents, and both come out as 2.
    c.size = {1, 1, 2};
    Bounds b = c.bounds();
    EXPECT_NEAR(b.size().x, 2.f, 1e-4f); // local z (2) now lies along world x
    EXPECT_NEAR(b.size().z, 2.f, 1e-4f); // local x scaled by 2
    EXPECT_NEAR(b.center.y, 2.f, 1e-4f);
    Vector3 q = c.closestPoint({10, 2, 3});
    // The box reaches 1 to each side of its centre at x 1, so the nearest point to x 10 lies on
    // the face at 2.
    EXPECT_NEAR(q.x, 2.f, 1e-4f);
    // A point inside the box is its own closest point and is not moved out to a face.
    EXPECT_EQ(c.closestPoint({1, 2, 3}), (Vector3{1, 2, 3}));
}

} // namespace
