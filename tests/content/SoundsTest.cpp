/*
 * Builds each sound in a table through the function that makes it and judges the samples
 * themselves: finite, within full scale, loud enough to hear, within a range of lengths, and, for
 * loops, without a click where the end meets the start. The log is cleared before the clips are
 * made and searched afterwards, so a clip whose samples don't match its announced length shows up
 * as well.
 */
#include "content/sound/Sounds.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;
using namespace content::sound;

TEST(Sounds, EveryClipIsAudibleUnclippedAndOfItsLength) {
    struct Case {
        const char* name;
        std::function<AudioClipPtr()> make;
        float minSeconds, maxSeconds;
        bool loops;
    };
    const Case cases[] = {
        {"gun", machineGunShot, 0.05f, 0.3f, false},
        {"missile", missileLaunch, 0.5f, 2.f, false},
        {"explosion", explosion, 1.f, 3.f, false},
        {"hit", hit, 0.05f, 0.4f, false},
        {"engine", engineHum, 0.5f, 2.f, true},
        {"boost", boostFlame, 1.f, 4.f, true},
        {"burn", burn, 1.f, 4.f, true},
        {"click", buttonClick, 0.02f, 0.2f, false},
        {"win", winJingle, 1.f, 4.f, false},
        {"lose", loseJingle, 1.f, 4.f, false},
        {"taunt 1", [] { return taunt(0); }, 0.3f, 1.5f, false},
        {"taunt 3", [] { return taunt(2); }, 0.3f, 1.5f, false},
        {"menu music", menuMusic, 8.f, 30.f, true},
        {"gameplay music", gameplayMusic, 8.f, 30.f, true},
    };
    logging::clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = c.make();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip, c.make()); // made once, shared
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        double sum = 0;
        float peak = 0;
        for (float s : clip->samples()) {
            // A NaN has to stop the test here: std::max(peak, NaN) keeps peak, so the peak check
            // below would miss it.
            ASSERT_TRUE(std::isfinite(s));
            sum += double(s) * s;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.f);
        // Root mean square over the whole clip, so loudness has to last: one full-scale sample
        // among 10000 silent ones gives only 0.01.
        EXPECT_GT(std::sqrt(sum / double(clip->samples().size())), 0.03);
        if (c.loops) {
            // The seam is no louder a jump than the sound makes anyway.
            const auto& s = clip->samples();
            float seam = std::fabs(s.back() - s.front());
            float typical = 0;
            for (size_t i = 1; i < s.size(); ++i)
                typical = std::max(typical, std::fabs(s[i] - s[i - 1]));
            EXPECT_LE(seam, typical + 1e-4f);
        }
    }
    // Each clip's length is known before it is made; making it confirms that length.
    EXPECT_FALSE(logging::contains("was made")) << logging::lines().back();
    // Taunt numbers wrap in both directions: kTauntCount comes round to 0, and -1 to the last
    // taunt, which a plain % would leave negative.
    EXPECT_EQ(taunt(kTauntCount), taunt(0));
    EXPECT_EQ(taunt(-1), taunt(kTauntCount - 1));
}
