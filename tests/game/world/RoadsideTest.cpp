/*
 * Checks four small roadside behaviours in throwaway worlds and reads the results off transforms,
 * bodies and active flags. The barrier and the collision lines are driven by calling their trigger
 * and collision handlers directly, so no contact has to arise from the physics. The follower and
 * the runner are given frames instead, because they act as the world updates. Table cases build a
 * fresh world per pass, so nothing carries over from one case to the next.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/CollisionLines.h"
#include "game/world/Runner.h"
#include "game/world/VX_BarrierCollisionProtector1.h"
#include "game/world/trafficPosition.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Vector3;

namespace {

TEST(SideBarrier, PushesEnemyCarsBackAndStopsTheirDriftKeepingTheFirstBody) {
    struct Case {
        // The side decides the sign of the push: Left drives the car towards +x, Right towards -x.
        VX_BarrierCollisionProtector1::CollisionSide side;
        float push;
    };
    for (const Case c : {Case{VX_BarrierCollisionProtector1::CollisionSide::Left, 10.f},
                         Case{VX_BarrierCollisionProtector1::CollisionSide::Right, -10.f}}) {
        TestWorld world;
        auto& barrier = world.spawn("BarrierL").add<VX_BarrierCollisionProtector1>();
        barrier.collisionSide = c.side;
        float apart = 0.f;
        // The tag and collider sit on a child while the body sits on its parent, so the barrier
        // has to get from the collider it is handed to the body above it. Cars stand 20 apart, at
        // x 20, 40 and 60, which keeps them from touching one another during the frame below.
        auto makeEnemy = [&](const char* name, const char* tag) -> engine::Rigidbody& {
            auto& car = world.spawn(name, {apart += 20.f, 0, 0});
            auto& body = car.add<engine::Rigidbody>();
            body.setMass(2);
            body.setUseGravity(false);
            auto& bumper = world.spawn("Bumper", {}, &car.transform());
            bumper.setTag(tag);
            bumper.add<engine::BoxCollider>();
            return body;
        };
        auto& first = makeEnemy("Enemy", "enemy_don");
        auto& second = makeEnemy("Enemy2", "enemy_don");
        auto& traffic = makeEnemy("Traffic", "Civilian");
        world.frames(1);
        // Velocities go in after the frame, so no simulation step alters them before the handler
        // is called.
        for (auto* b : {&first, &second, &traffic}) {
            b->setVelocity({4, 1, 20});
            b->setAngularVelocity({0.5f, 0.3f, 0.2f});
        }
        auto bumperOf = [](engine::Rigidbody& b) -> engine::Collider& {
            return *b.gameObject().getComponentInChildren<engine::BoxCollider>();
        };
        // Traffic goes first, while no body is held yet: a Civilian bumper must neither be taken
        // as the held body nor lose its sideways speed.
        barrier.onTriggerStay(bumperOf(traffic));
        EXPECT_EQ(barrier.playerRigid.get(), nullptr);
        EXPECT_EQ(traffic.velocity().x, 4.f);

        barrier.onTriggerStay(bumperOf(first));
        EXPECT_EQ(barrier.playerRigid.get(), &first);
        // Sideways drift gone, pushed by the impulse instead (mass 2: 5 m/s).
        EXPECT_NEAR(first.velocity().x, c.push / 2.f, 1e-3f);
        // Speed along the road and pitch spin survive; sideways speed, yaw and roll are what the
        // barrier takes away.
        EXPECT_NEAR(first.velocity().z, 20.f, 1e-3f);
        EXPECT_NEAR(first.angularVelocity().x, 0.5f, 1e-3f);
        EXPECT_NEAR(first.angularVelocity().y, 0.f, 1e-3f);
        EXPECT_NEAR(first.angularVelocity().z, 0.f, 1e-3f);

        // A later enemy in the trigger moves the same first body.
        barrier.onTriggerStay(bumperOf(second));
        EXPECT_EQ(barrier.playerRigid.get(), &first);
        EXPECT_NEAR(second.velocity().x, 4.f, 1e-3f);
        // The second call pushes again but the speed still reads 5 for Left, not 10, because the
        // sideways part is cleared before the impulse is applied.
        EXPECT_NEAR(first.velocity().x, c.push / 2.f, 1e-3f);
    }
}

TEST(CollisionLines, ShowOnWallsAndTrafficHideOnAnyExit) {
    struct Case {
        const char* tag;
        bool trigger;
        bool line1, line2;
    };
    // An enemy is the odd one out: it shows neither line through a trigger, but shows the second
    // one through a solid collision.
    for (const Case c : {Case{"Wall", true, true, true}, Case{"Civilian", true, true, true},
                         Case{"Enemy", true, false, false}, Case{"Wall", false, true, true},
                         Case{"Civilian", false, true, true}, Case{"Enemy", false, false, true}}) {
        TestWorld world;
        auto& lines = world.spawn("Car").add<CollisionLines>();
        auto& l1 = world.spawn("Line1");
        auto& l2 = world.spawn("Line2");
        l1.setActive(false), l2.setActive(false);
        lines.Line1 = &l1, lines.Line2 = &l2;
        auto& other = world.spawn("Other").tagged(c.tag);
        auto& box = other.add<engine::BoxCollider>();
        if (c.trigger)
            lines.onTriggerEnter(box);
        else
            lines.onCollisionEnter(engine::Collision{&box});
        EXPECT_EQ(l1.activeSelf(), c.line1) << c.tag << c.trigger;
        EXPECT_EQ(l2.activeSelf(), c.line2) << c.tag << c.trigger;
        if (c.trigger)
            lines.onTriggerExit(box);
        else
            lines.onCollisionExit(engine::Collision{&box});
        // Leaving hides both lines whatever the tag, so an enemy's exit also clears the line that
        // its collision showed.
        EXPECT_FALSE(l1.activeSelf());
        EXPECT_FALSE(l2.activeSelf());
    }
}

TEST(trafficPosition, TakesTheOtherObjectsZOnly) {
    TestWorld world;
    auto& car = world.spawn("Traffic", {3, 1, 40});
    auto& follower = world.spawn("Barrier", {-9, 0.5f, 0});
    follower.add<trafficPosition>().TrafficCar = &car;
    world.frames(1);
    EXPECT_EQ(follower.transform().position(), (Vector3{-9, 0.5f, 40}));
    // The car moves on x and y as well, so a follower that copied the whole position would fail
    // the next check.
    car.transform().setPosition({5, 2, 75});
    world.frames(1);
    EXPECT_EQ(follower.transform().position(), (Vector3{-9, 0.5f, 75}));
}

TEST(Runner, SpeedsUpToAboutAUnitAFrameAlongTheWorldsZ) {
    TestWorld world(0.02);
    auto& go = world.spawn("Runner", {1, 0, 0});
    go.transform().setEulerAngles({0, 90, 0}); // its own facing does not matter
    auto& runner = go.add<Runner>();
    world.frames(1);
    EXPECT_NEAR(runner.speed, 0.03f, 1e-4f);
    // The first frame already moves by the new speed, so the speed is raised before the step. The
    // step is the speed itself, not scaled by the 0.02 frame time, which would give 0.0006.
    EXPECT_NEAR(go.transform().position().z, 0.03f, 1e-4f);
    world.frames(100);
    EXPECT_GE(runner.speed, 1.f);
    // Steps of 0.03 pass 1 at 1.02, after 34 frames, so by frame 101 the speed has levelled off.
    // The upper bound allows an overshoot of less than one step.
    EXPECT_LT(runner.speed, 1.03f);
    const float z = go.transform().position().z;
    world.frames(10);
    EXPECT_NEAR(go.transform().position().z - z, 10.f * runner.speed, 1e-3f);
    EXPECT_NEAR(go.transform().position().x, 1.f, 1e-4f);
}

} // namespace
