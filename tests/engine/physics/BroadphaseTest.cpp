// The broadphase keeps moving boxes a little ahead of where they are going; reports and wake-ups
// must still follow the shapes themselves, step by step.
#include "PhysicsFixture.h"

#include <cmath>

using namespace physics_test;

namespace {

// Whether two unit-wide boxes on the z axis, one `length` long, overlap.
bool overlapping(float zA, float lengthA, float zB, float lengthB) {
    return std::fabs(zA - zB) < (lengthA + lengthB) / 2;
}

} // namespace

TEST_F(PhysicsFixture, AKinematicCarDrivenThroughAGateIsReportedOnlyWhileTheyOverlap) {
    struct Case {
        float stepLength; // how far the car is moved between steps
        float gateLength;
    };
    const Case cases[] = {{0.3f, 1.f}, {0.45f, 0.2f}, {2.1f, 4.f}, {7.3f, 12.f}};
    float x = 0; // each case on a road of its own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepLength);
        x += 50;
        auto& gate = box("Gate", {x, 0, 40}, {4, 4, c.gateLength}, true);
        auto& log = gate.add<Recorder>();
        auto& car = box("Car", {x, 0, 0}, {1, 1, 2});
        body(car, false, true);
        steps(1);
        bool inside = false;
        for (int i = 1; i * c.stepLength < 80.f; ++i) {
            const float z = i * c.stepLength;
            car.transform().setPosition({x, 0, z});
            log.events.clear();
            steps(1);
            const bool now = overlapping(z, 2.f, 40.f, c.gateLength);
            const char* expected =
                now ? (inside ? "stay:Car" : "enter:Car") : (inside ? "exit:Car" : nullptr);
            if (expected) {
                EXPECT_EQ(log.count(expected), 1) << "at z " << z;
            } else {
                EXPECT_TRUE(log.events.empty()) << "at z " << z;
            }
            inside = now;
        }
    }
}

TEST_F(PhysicsFixture, SceneryMovedIntoOneSleepingBodyLeavesTheOthersAsleep) {
    box("Ground", {0, -0.5f, 0}, {60, 1, 60});
    auto& crate = box("Crate", {0, 0.5f, 0});
    auto& near = body(crate, true);
    auto& far = body(box("FarCrate", {0, 0.5f, 20}), true);
    steps(200);
    ASSERT_TRUE(near.isSleeping());
    ASSERT_TRUE(far.isSleeping());
    auto& wall = box("Wall", {-3, 0.5f, 0}, {1, 2, 4});
    steps(1);
    wall.transform().setPosition({-0.6f, 0.5f, 0}); // 0.4 into the crate
    steps(1);
    EXPECT_FALSE(near.isSleeping());
    EXPECT_TRUE(far.isSleeping());
}
