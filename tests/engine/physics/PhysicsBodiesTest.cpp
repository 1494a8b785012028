/*
 * Drives rigid bodies through the engine's public calls and compares the resulting motion with
 * values worked out by hand. The fixture's box() places an object with a box collider, and body()
 * gives it a Rigidbody that has no gravity unless the second argument is true and is kinematic
 * when the third is. After that, steps(n) runs fixed steps of 0.02 seconds, while world.frame()
 * runs a rendered frame and also completes pending destruction. Expected values therefore come
 * from speed times 0.02 times the step count, and changing the step length would break most of
 * them. Transforms work both ways here: the game writes them to place bodies, and physics writes
 * them back after moving a body.
 */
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

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

namespace {

// ---------------------------------------------------------------- bodies and forces

TEST_F(PhysicsFixture, ExplosionForceFallsOffWithDistanceAndStopsAtTheRadius) {
    struct Case {
        float x;        // body centre; its near face is half a unit closer
        float expected; // velocity change for an impulse of 10 on a mass of 1
    };
    // The falloff is linear and measured to the nearest face, not the centre. At x 1.5 the face is
    // 1 away, which leaves 9 of the 10. At 10.4 the face is at 9.9, so a little still arrives
    // although the centre is outside the radius, and at 10.6 the face is at 10.1 and nothing does.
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
        // No step runs before this check: an impulse shows in velocity() as soon as it is given.
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f);
        EXPECT_NEAR(rb.velocity().y, 0.f, 1e-3f);
        world.destroy(&go);
        world.frame();
    }
    // The upward modifier lowers the blast point, so the body is thrown up and away.
    auto& go = box("Lifted", {5.5f, 0, 0});
    auto& rb = body(go);
    // With a modifier of 3 the push acts as if from (0, -3, 0), so its direction to a body at
    // (5.5, 0, 0) has both an x and a y part.
    rb.addExplosionForce(10.f, {0, 0, 0}, 10.f, 3.f, ForceMode::Impulse);
    EXPECT_GT(rb.velocity().y, 1.f);
    EXPECT_GT(rb.velocity().x, 1.f);
    // Kinematic bodies and zero radii are left alone.
    rb.setIsKinematic(true);
    rb.addExplosionForce(10.f, {0, 0, 0}, 10.f, 0.f, ForceMode::Impulse);
    // The body was still flying from the lifted blast, so zero here also means that turning
    // kinematic dropped that motion.
    EXPECT_NEAR(rb.velocity().magnitude(), 0.f, 1e-4f);
}

TEST_F(PhysicsFixture, ForceModesScaleWithMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step for 10 along x on a mass of 2
    };
    // For 10 on a mass of 2 these come to 0.1, 0.2, 5 and 10. The first two modes act over a step
    // and carry the factor 0.02, while Force and Impulse are divided by the mass.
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
        // Destruction is completed by the frame that follows. Without it the next cube would start
        // inside this one at the origin, and the contact would disturb its velocity.
        world.destroy(&go);
        world.frame();
    }
    // Torques the same way: a unit cube of mass 2 turns about y with an inertia of 1/3.
    const Case torques[] = {{ForceMode::Force, 3.f * 0.02f},
                            {ForceMode::Acceleration, 0.02f},
                            {ForceMode::Impulse, 3.f},
                            {ForceMode::VelocityChange, 1.f}};
    for (const auto& c : torques) {
        auto& go = box("T", {0, 0, 0});
        auto& rb = body(go);
        rb.setMass(2.f);
        // Angular drag would take a share of the spin during the step and blur the comparison.
        rb.setAngularDrag(0.f);
        rb.addTorque({0, 1, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb.angularVelocity().y, c.expected, c.expected * 0.01f) << int(c.mode);
        EXPECT_NEAR(rb.angularVelocity().x, 0.f, 1e-4f) << int(c.mode);
        world.destroy(&go);
        world.frame();
    }
    // Forces in the body's own axes turn with it.
    auto& go = box("Turned", {0, 0, 0});
    // A quarter turn about y carries the local z axis onto world x, which is where the push must
    // show up.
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
    // This replaces the velocity left by both pushes instead of adding to it. One second at 3
    // units per second therefore ends at x 3, not 6, and the 7 along y must be held back by the
    // freeze.
    rb.setVelocity({3, 7, 0});
    steps(50);
    EXPECT_NEAR(car.transform().position().y, 1.f, 1e-4f);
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
    for (int i = 1; i <= 50; ++i) {
        ram.transform().setPosition({0, 0, i * 0.1f}); // 5 units per second
        steps(1);
    }
    // The ram ends at z 5 and each box is half a unit deep, so touching faces put the crate at 6.
    // The bound of 5.9 leaves room for a slight overlap.
    EXPECT_GT(crate.transform().position().z, 5.f + 0.9f);
    // Pushing the crate out of the overlap would move it but need not give it speed. This asks
    // that the contact felt the ram's 5 units per second, although the ram was moved only through
    // its transform.
    EXPECT_GT(crateRb.velocity().z, 3.f);
    // The ram itself goes exactly where the game put it.
    EXPECT_NEAR(ram.transform().position().z, 5.f, 1e-5f);
}

// A kinematic body turned by the game spins at the rate it was turned, whoever asks: the contacts
// that drag what rests on it round, the game reading its spin or a point's speed, and the body
// itself when it is let go.
TEST_F(PhysicsFixture, AKinematicTurntableSpinsAtTheRateItIsTurnedWhoeverAsks) {
    constexpr float kDegreesPerStep = 2.f;
    // Two degrees per step of 0.02 seconds is 100 degrees, or about 1.75 radians, per second.
    const float spin = kDegreesPerStep * kDeg2Rad / 0.02f;
    struct Reader {
        const char* name;
        bool crate;
        std::function<void(Rigidbody& table, Rigidbody* crate, Vector3 centre)> check;
    };
    const Reader readers[] = {
        {"a crate resting on it", true,
         [&](Rigidbody&, Rigidbody* crate, Vector3) {
             // Friction has to bring the crate up to speed, so half the table's spin is enough.
             // Signs are dropped because the direction of the turn is not what is tested.
             EXPECT_GT(std::fabs(crate->angularVelocity().y), 0.5f * spin);
         }},
        {"the game reading its spin", false,
         [&](Rigidbody& table, Rigidbody*, Vector3) {
             const Vector3 w = table.angularVelocity();
             EXPECT_NEAR(std::fabs(w.y), spin, 1e-3f);
             EXPECT_NEAR(w.x, 0.f, 1e-4f);
             EXPECT_NEAR(w.z, 0.f, 1e-4f);
         }},
        {"the speed of a point on its rim", false,
         [&](Rigidbody& table, Rigidbody*, Vector3 centre) {
             // A point 3 units from the axis moves at 3 times the spin, about 5.24 units per
             // second.
             EXPECT_NEAR(table.getPointVelocity(centre + Vector3{3, 0, 0}).magnitude(), 3.f * spin, 1e-2f);
         }},
        {"the table let go", false,
         [&](Rigidbody& table, Rigidbody*, Vector3) {
             // Once dynamic, the table must carry on with the spin it was being turned at instead
             // of starting from rest.
             table.setIsKinematic(false);
             steps(1);
             EXPECT_NEAR(std::fabs(table.angularVelocity().y), spin, 1e-2f);
         }},
    };
    float road = 0;
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        // Earlier tables are not destroyed, so each reader gets its own spot 50 units further on.
        road += 50;
        const Vector3 centre{road, 0, 0};
        auto& table = box("Table", centre, {6, 0.5f, 6});
        auto& tableRb = body(table, false, true);
        Rigidbody* crateRb = nullptr;
        // The table's top is at 0.25 and the crate is half a unit from centre to base, so 0.75
        // sets it down exactly. It has gravity because friction needs its weight. For the other
        // readers the pointer stays null and their checks do not use it.
        if (r.crate) crateRb = &body(box("Crate", centre + Vector3{1.5f, 0.75f, 0}), true);
        for (int i = 1; i <= 40; ++i) {
            table.transform().setRotation(Quaternion::euler(0, kDegreesPerStep * float(i), 0));
            steps(1);
        }
        r.check(tableRb, crateRb, centre);
    }
}

TEST_F(PhysicsFixture, PlacingADynamicBodyMovesItAndKeepsItsVelocity) {
    auto& car = box("Car", {0, 0, 0});
    auto& rb = body(car);
    rb.setVelocity({0, 0, 10});
    steps(5);
    EXPECT_NEAR(car.transform().position().z, 1.f, 1e-3f);
    car.transform().setPositionAndRotation({0, 2, 100}, Quaternion::identity());
    steps(1);
    // The placement is taken up before the step moves the body: 100 plus 10 * 0.02 gives 100.2.
    EXPECT_NEAR(car.transform().position().z, 100.2f, 1e-3f);
    EXPECT_NEAR(car.transform().position().y, 2.f, 1e-3f);
    EXPECT_NEAR(rb.velocity().z, 10.f, 1e-3f);
}

TEST_F(PhysicsFixture, VelocitySetOnAFreshBodyAndSettingsChangesApply) {
    auto& car = box("Car", {0, 0, 0});
    auto& rb = body(car);
    rb.setVelocity({0, 0, 5});
    EXPECT_NEAR(rb.velocity().z, 5.f, 1e-5f);
    rb.setMass(3.f);
    steps(1);
    EXPECT_NEAR(rb.velocity().z, 5.f, 1e-5f); // a mass change keeps the motion
    rb.setUseGravity(true);
    steps(10);
    EXPECT_LT(rb.velocity().y, -1.5f);
    rb.setIsKinematic(true);
    // One step passes before the pose is noted, so that the ten after it can be compared exactly.
    steps(1);
    Vector3 p = car.transform().position();
    steps(10);
    EXPECT_EQ(car.transform().position(), p);
}

TEST_F(PhysicsFixture, CollidersJoinABodyAddedLaterAndStayWhenItGoes) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = box("Crate", {0, 3, 0});
    auto& lid = world.spawn("Lid", {0, 3.75f, 0}, &crate.transform());
    // The lid has no Rigidbody of its own. It spans y 3.5 to 4, right on top of the crate, and
    // must join whatever body its parent gets.
    lid.add<BoxCollider>().size = {1, 0.5f, 1};
    steps(5);
    EXPECT_NEAR(crate.transform().position().y, 3.f, 1e-5f); // scenery until it has a body
    auto& rb = crate.add<Rigidbody>();
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(lid.getComponent<Collider>()->attachedRigidbody(), &rb);
    // Without its body the crate is scenery again: it holds still and still blocks rays.
    world.destroy(&rb);
    world.frame();
    EXPECT_EQ(lid.getComponent<Collider>()->attachedRigidbody(), nullptr);
    Vector3 p = crate.transform().position();
    steps(20);
    EXPECT_EQ(crate.transform().position(), p);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 20.f));
    // The lid is the higher of the two boxes, so the ray meets it first if its collider outlived
    // the body.
    EXPECT_EQ(hit.collider->gameObject().name(), "Lid");
}

TEST_F(PhysicsFixture, InterpolatedBodiesMoveEveryFrameAndPlacementStillWins) {
    // Frames at 60 per second over steps at 50: without blending some frames show no motion.
    auto run = [&](bool interpolate) {
        auto& go = box(interpolate ? "Smooth" : "Stepped", {interpolate ? 5.f : -5.f, 0, 0});
        auto& rb = body(go);
        rb.setInterpolate(interpolate);
        rb.setVelocity({0, 0, 10});
        // The first frames are left out, so that starting up does not count towards the smallest
        // motion.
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
    auto [stepMin, stepMax] = run(false);
    EXPECT_NEAR(stepMin, 0.f, 1e-4f);
    // A frame is shorter than a step, so at most one step of 10 * 0.02 falls into it.
    EXPECT_NEAR(stepMax, 0.2f, 1e-3f);
    auto [smoothMin, smoothMax] = run(true);
    // Blended, every frame shows the same 10 / 60, about 0.167 units.
    EXPECT_NEAR(smoothMin, 10.f / 60.f, 0.01f);
    EXPECT_NEAR(smoothMax, 10.f / 60.f, 0.01f);

    // Placing an interpolated body still moves it there at once.
    auto* smooth = world.find("Smooth");
    smooth->transform().setPosition({5, 0, 500});
    world.frame();
    EXPECT_NEAR(smooth->transform().position().z, 500.f, 0.21f);
    // Together with the check above this allows 500 to 500.21: at most one step of 0.2 past the
    // new place, and no blending back towards the old one.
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
    world.frames(4);
    // At 30 units per second the shown pose can trail by up to 0.6. If these setters rebuilt the
    // body from its transform, the car would drop back by that much, far beyond the tolerance of
    // 0.001.
    changed.setMass(3.f);
    changed.setCenterOfMass({0, -0.3f, 0});
    for (int i = 0; i < 10; ++i) {
        world.frame();
        EXPECT_NEAR(changed.transform().position().z, plain.transform().position().z, 1e-3f) << i;
    }
    // Its box went along with it: both boxes are met at the same place.
    RaycastHit a, b;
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
    ra.addForce({nan, 0, 0}, ForceMode::Impulse);
    ra.setVelocity({0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_TRUE(logging::contains("ignored a non-finite"));
    a.transform().setPosition({nan, 0, 0});
    steps(5);
    EXPECT_TRUE(logging::contains("non-finite position"));
    // The refused velocity had a z of 0, so a z still at 1 means the call was dropped whole and
    // not just its infinite part.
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
    // Each step divides the speed by 1 + 1 * 0.02, which leaves about 3.72 after 50. Multiplying
    // by 0.98 instead would give about 3.64 and miss the tolerance.
    EXPECT_NEAR(ra.velocity().x, 10.f / std::pow(1.02f, 50.f), 0.05f);
}

TEST_F(PhysicsFixture, GravityIsSharedByTheWorld) {
    auto& a = box("A", {0, 0, 0});
    auto& ra = body(a, true);
    // Set after the body was made, so the change has to reach bodies that already exist: -20 *
    // 0.02 * 10 = -4.
    Physics::setGravity({0, -20, 0});
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -20, 0}));
    steps(10);
    EXPECT_NEAR(ra.velocity().y, -4.f, 1e-3f);
}

TEST_F(PhysicsFixture, FrameLoopStepsPhysicsAfterFixedUpdate) {
    auto& a = box("A", {0, 0, 0});
    auto& ra = body(a);
    ra.setVelocity({0, 0, 1});
    world.advance(1.0);
    // At 1 unit per second each fixed step is worth 0.02, so the position counts the physics
    // steps. A step missed or run twice in the frame loop would part it from fixedStepCount.
    EXPECT_NEAR(a.transform().position().z, float(world.time().fixedStepCount) * 0.02f, 1e-3f);
    EXPECT_NEAR(a.transform().position().z, 1.f, 0.05f);
}

TEST_F(PhysicsFixture, ColliderBoundsAndClosestPointFollowTheTransform) {
    auto& go = world.spawn("Box", {1, 2, 3});
    go.transform().setLocalScale({2, 1, 1});
    go.transform().setRotation(Quaternion::euler(0, 90, 0));
    auto& c = go.add<BoxCollider>();
    c.size = {1, 1, 2};
    // No step has run since the collider was added and sized, so the bounds must come from the
    // current transform and size.
    Bounds b = c.bounds();
    EXPECT_NEAR(b.size().x, 2.f, 1e-4f); // local z (2) now lies along world x
    EXPECT_NEAR(b.size().z, 2.f, 1e-4f); // local x scaled by 2
    EXPECT_NEAR(b.center.y, 2.f, 1e-4f);
    Vector3 q = c.closestPoint({10, 2, 3});
    // The box is centred on x 1 and reaches 1 unit along x, so its face is at 2. A point already
    // inside, as in the next check, comes back unchanged.
    EXPECT_NEAR(q.x, 2.f, 1e-4f);
    EXPECT_EQ(c.closestPoint({1, 2, 3}), (Vector3{1, 2, 3}));
}

} // namespace
