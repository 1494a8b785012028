#include "game/world/SeaSide.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The swell stays on its grid along the road wherever the sea stands, behind or ahead of the
// origin, so its facets stand still while the sea rides along with the ship.
TEST(SeaWater, TheSwellStaysOnItsGridAlongTheRoadAndCoversTheSea) {
    constexpr float kPeriod = 24.f;
    TestWorld world;
    auto& sea = world.spawn("Sea").add<SeaWater>();
    sea.length = 460.f;
    sea.period = kPeriod;
    auto& swell = world.spawn("Swell", {}, &sea.transform());
    sea.swell = &swell.transform();
    for (const float z : {0.f, 5.f, 23.9f, 24.f, 1000.3f, -0.5f, -24.f, -130.7f}) {
        SCOPED_TRACE(z);
        sea.transform().setPosition({-10.f, 0.15f, z});
        world.frames(1);
        const float at = swell.transform().position().z;
        const float offGrid = std::fmod(std::fabs(at), kPeriod);
        EXPECT_TRUE(offGrid < 1e-3f || kPeriod - offGrid < 1e-3f) << "at " << at;
        EXPECT_LE(at, z + 1e-3f) << "its near end is no further on than the sea's";
        EXPECT_GT(at, z - kPeriod) << "and less than a repeat behind it";
    }
}

TEST(SeaWater, CountsAsUpOnlyWhileItsSurfaceStandsOverTheDrainedLevel) {
    TestWorld world;
    auto& sea = world.spawn("Sea").add<SeaWater>();
    sea.drainedBelow = -0.25f;
    struct Case {
        float height;
        bool up;
    };
    for (const Case c : {Case{0.15f, true}, Case{-0.24f, true}, Case{-0.25f, false}, Case{-0.6f, false}}) {
        sea.transform().setPosition({0.f, c.height, 0.f});
        EXPECT_EQ(sea.up(), c.up) << c.height;
    }
    sea.transform().setPosition({0.f, 0.15f, 0.f});
    sea.gameObject().setActive(false);
    EXPECT_FALSE(sea.up()) << "a hidden sea is not out";
}

} // namespace
