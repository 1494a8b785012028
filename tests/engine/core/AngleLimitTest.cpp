// A fixed angle limit gives, for every direction, the very verdict comparing angle() with it gives:
// a gun's arc or an eye's cone must not let in or shut out anything a plain comparison would not.
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Directions at about `deg` from forward, turned about a tilted axis and stretched, so the
// cosine goes through the same rounding a real aim does.
std::vector<std::pair<Vector3, Vector3>> directionsAround(float deg) {
    std::vector<std::pair<Vector3, Vector3>> pairs;
    const Vector3 from = Vector3{0.1f, 0.05f, 1.f} * 3.f;
    const Vector3 axis = cross(from, Vector3{0.3f, 1.f, 0.2f}).normalized();
    for (int i = -3000; i <= 3000; ++i) {
        // Dense within the hair either side of the limit, then out past it.
        const float step = std::abs(i) <= 2000 ? 1e-5f * float(i) : 0.02f * float(i - (i > 0 ? 2000 : -2000));
        const float at = deg + step;
        for (float length : {1.f, 0.37f, 41.f}) {
            const Vector3 to = Quaternion::angleAxis(at, axis) * from * length;
            pairs.emplace_back(from, to);
        }
    }
    return pairs;
}

} // namespace

TEST(AngleLimit, GivesThePlainComparisonsVerdictEverywhere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Gun arcs and half cones in use, and the edges where the cosine cannot tell the sides apart.
    const float limits[] = {80.f,    110.f, 45.f,   1.f,   1.0001f, 0.5f, 0.f,
                            178.99f, 179.f, 179.5f, 180.f, 200.f,   -5.f, nan};
    for (float deg : limits) {
        const AngleLimit limit(deg);
        auto pairs = directionsAround(std::isnan(deg) ? 90.f : std::fmin(std::fmax(deg, 0.f), 180.f));
        // Directions too short to have one, and broken ones.
        pairs.emplace_back(Vector3{1, 0, 0}, Vector3{});
        pairs.emplace_back(Vector3{}, Vector3{});
        pairs.emplace_back(Vector3{1, 0, 0}, Vector3{nan, 0, 1});
        pairs.emplace_back(Vector3{0, 0, 1}, Vector3{0, 0, -1});
        pairs.emplace_back(Vector3{0, 0, 1}, Vector3{0, 0, 2});
        int mismatches = 0;
        for (const auto& [from, to] : pairs) {
            const float a = angle(from, to);
            if (limit.exceededBy(from, to) != (a > deg) || limit.reachedBy(from, to) != (a >= deg)) {
                if (++mismatches <= 3)
                    ADD_FAILURE() << "limit " << deg << ", angle " << a << " (" << to.x << ", " << to.y
                                  << ", " << to.z << ")";
            }
        }
        EXPECT_EQ(mismatches, 0) << "limit " << deg;
    }
}

TEST(AngleLimit, SomeDirectionsLandExactlyOnTheLimit) {
    // The sweep above is only worth its name if it meets angles equal to the limit itself, where
    // "past" and "reaching" part ways.
    for (float deg : {80.f, 110.f}) {
        const AngleLimit limit(deg);
        int onIt = 0;
        for (const auto& [from, to] : directionsAround(deg))
            if (angle(from, to) == deg) {
                ++onIt;
                EXPECT_FALSE(limit.exceededBy(from, to));
                EXPECT_TRUE(limit.reachedBy(from, to));
            }
        EXPECT_GT(onIt, 0) << "limit " << deg;
    }
}
