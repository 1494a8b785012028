/*
 * Checks that queryReach returns one box around the colliders whose layer is in the mask, and
 * false when none match. Both tests build a small scene with the fixture and compare the result
 * through expectAround, which allows a little slack outwards but none inwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// Bullet's boxes carry the shapes' margins, a few hundredths past the collider.
constexpr float kMargin = 0.1f;

// The sign turns both ends into an outward distance: a low z of 7.96 against 8 gives 0.04, which
// passes, while 8.01 gives -0.01 and fails because the box would cut into a collider.
void expectAround(const Bounds& reach, Vector3 lo, Vector3 hi) {
    const Vector3 got[] = {reach.min(), reach.max()}, want[] = {lo, hi};
    for (int end = 0; end < 2; ++end) {
        const float out = end ? 1.f : -1.f; // past the collider, outwards
        for (auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
            EXPECT_GE((got[end].*axis - want[end].*axis) * out, 0.f);
            EXPECT_LT((got[end].*axis - want[end].*axis) * out, kMargin);
        }
    }
}

TEST_F(PhysicsFixture, QueryReachBoxesWhatTheMaskMeets) {
    box("Car", {0, 0, 10}, {2, 2, 4}).setLayer(3);
    box("Truck", {6, 1, 30}, {2, 4, 8}).setLayer(3);
    box("Wall", {-20, 0, 0}, {1, 6, 40}).setLayer(5);
    // Its top at 3.5 lies above the truck's 3, so only the high y tells the two trigger modes
    // apart.
    box("Roof", {0, 3, 10}, {2, 1, 4}, true).setLayer(3); // a trigger over the car

    struct Case {
        const char* what;
        int mask;
        QueryTriggerInteraction triggers;
        bool any;
        Vector3 lo, hi;
    };
    const Case cases[] = {
        {"both cars", 1 << 3, QueryTriggerInteraction::Ignore, true, {-1, -1, 8}, {7, 3, 34}},
        {"and the roof", 1 << 3, QueryTriggerInteraction::Collide, true, {-1, -1, 8}, {7, 3.5f, 34}},
        {"the wall alone", 1 << 5, QueryTriggerInteraction::Ignore, true, {-20.5f, -3, -20}, {-19.5f, 3, 20}},
        {"nothing", 1 << 7, QueryTriggerInteraction::Ignore, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bounds reach;
        ASSERT_EQ(world.system<PhysicsWorld>().queryReach(c.mask, c.triggers, reach), c.any);
        // With no match there are no bounds to compare.
        if (c.any) expectAround(reach, c.lo, c.hi);
    }
}

TEST_F(PhysicsFixture, QueryReachFollowsABodyThatMovedAndOneAddedSinceTheStep) {
    auto& car = box("Car", {0, 0, 10}, {2, 2, 4});
    body(car, false, true);
    steps(1);
    car.transform().setPosition({0, 0, 50});
    steps(1);
    box("Late", {0, 0, -30}, {2, 2, 2}); // not yet stepped
    Bounds reach;
    ASSERT_TRUE(world.system<PhysicsWorld>().queryReach(~0, QueryTriggerInteraction::Ignore, reach));
    // The car's old place would end at z 12, not 52, and without Late the low z would be 48.
    expectAround(reach, {-1, -1, -31}, {1, 1, 52});
}

} // namespace
