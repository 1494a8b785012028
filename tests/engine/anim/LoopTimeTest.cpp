// Where a looping clip is, found from the loops already played, is exactly the remainder of the
// state's time by the clip's length, however the time moves.
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace engine;

namespace {

bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

} // namespace

TEST(LoopTime, FrameByFrameItIsTheRemainderOfTheStatesTime) {
    // Ten minutes at 60 frames a second, summed as an animator sums its time.
    for (float length : {1.f, 0.6f, 0.1f, 3.6f, 7.3f, 1.f / 3.f}) {
        SCOPED_TRACE(length);
        int64_t loops = 0;
        float t = 0.f;
        for (int frame = 0; frame < 36000; ++frame) {
            t += 1.f / 60.f;
            const float want = std::fmod(t, length);
            ASSERT_TRUE(sameBits(AnimationClip::loopTime(t, length, loops), want)) << "at " << t;
        }
    }
}

TEST(LoopTime, JumpsStateChangesAndOddTimesGiveTheRemainderToo) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> steps; // (time, length) in turn, one loop count kept
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"a long jump on", {{0.5f, 1.f}, {1234.567f, 1.f}, {1234.6f, 1.f}}},
        {"back to the start of a new state", {{500.25f, 1.f}, {0.01f, 1.f}, {0.f, 1.f}}},
        {"another clip's length", {{90.f, 0.6f}, {90.02f, 3.6f}, {90.04f, 0.25f}}},
        {"on whole loops", {{2.f, 0.5f}, {3.f, 0.5f}, {0.6f, 0.2f}, {4.2f, 0.6f}}},
        {"before the start", {{5.f, 1.f}, {-0.25f, 1.f}, {-3.5f, 1.f}, {2.5f, 1.f}}},
        {"more loops than a double counts exactly", {{3.0e7f, 1.f}, {1.0e9f, 0.3f}, {2.5f, 1.f}}},
        {"not a time", {{1.5f, 1.f}, {std::nanf(""), 1.f}, {inf, 1.f}, {1.75f, 1.f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t loops = 0;
        for (auto [t, length] : c.steps) {
            SCOPED_TRACE(t);
            const float want = std::fmod(t, length);
            const float got = AnimationClip::loopTime(t, length, loops);
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got));
            else
                EXPECT_TRUE(sameBits(got, want)) << got << " against " << want;
        }
    }
}
