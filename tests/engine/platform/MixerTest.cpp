/*
 * Feeds the mixer lists of voices through update, pulls interleaved stereo with mix, and checks
 * single samples: frame n sits at out[2n] for the left ear and out[2n + 1] for the right. Constant
 * clips make the expected level independent of the play head; the last test instead uses a clip
 * whose samples encode their position. The pause test takes its voices from a world's AudioSystem,
 * running a frame after each source or listener change before reading them.
 */
#include "engine/audio/sdl/Mixer.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace engine;

namespace {
AudioClipPtr constant(float value, int frames = 4410, int rate = 44100) {
    return std::make_shared<AudioClip>("dc", rate, 1, std::vector<float>(size_t(frames), value));
}
Voice voice(unsigned long long id, AudioClipPtr clip, float volume, bool loop = false) {
    Voice v;
    v.id = id;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    return v;
}
} // namespace

TEST(Mixer, VoicesSumAndTheSumClips) {
    struct Case {
        float a, volA, b, volB, expected;
    };
    const Case cases[] = {
        {0.2f, 1.f, 0.3f, 1.f, 0.5f},    // plain sum
        {0.5f, 0.5f, -0.1f, 1.f, 0.15f}, // volumes apply before the sum
        {0.8f, 1.f, 0.7f, 1.f, 1.f},     // clipped at the top
        {-0.9f, 1.f, -0.6f, 1.f, -1.f},  // and at the bottom
    };
    for (const auto& c : cases) {
        // A fresh mixer per case, since ids 1 and 2 come back each time with other clips.
        audio::Mixer m;
        m.update({voice(1, constant(c.a), c.volA), voice(2, constant(c.b), c.volB)});
        std::vector<float> out(64 * 2);
        m.mix(out.data(), 64);
        EXPECT_NEAR(out[10], c.expected, 1e-5f) << c.a << " + " << c.b;
        EXPECT_NEAR(out[11], c.expected, 1e-5f); // both ears of a flat sound
    }
}

TEST(Mixer, OneShotsEndAndLoopsWrap) {
    audio::Mixer m;
    // Both clips last 100 frames, so one 300-frame mix holds the one-shot's end and two wraps of
    // the loop.
    m.update({voice(1, constant(0.5f, 100), 1.f), voice(2, constant(0.25f, 100), 1.f, true)});
    std::vector<float> out(300 * 2);
    m.mix(out.data(), 300);
    EXPECT_NEAR(out[50 * 2], 0.75f, 1e-5f);
    EXPECT_NEAR(out[250 * 2], 0.25f, 1e-5f); // the one-shot is over, the loop goes on
    // No update came in between: mix itself dropped the finished voice.
    EXPECT_EQ(m.voiceCount(), 1u);
}

TEST(Mixer, SpatialVoicesLeanToTheirSide) {
    audio::Mixer m;
    Voice v = voice(1, constant(0.5f), 1.f);
    v.spatial = true;
    v.worldPosition = {12, 0, 0};
    m.update({v}, {0, 0, 0});
    std::vector<float> out(8 * 2);
    m.mix(out.data(), 8);
    // The source is 12 units along +x from the listener, so the left ear gets nothing and the
    // right the full 0.5.
    EXPECT_NEAR(out[0], 0.f, 1e-5f);
    EXPECT_NEAR(out[1], 0.5f, 1e-5f);
}

TEST(Mixer, PausedListenerAndSuspendedDeviceAreSilent) {
    TestWorld world;
    auto& src = world.spawn("Music").add<AudioSource>();
    src.clip = constant(0.4f, 44100);
    src.loop = true;
    src.play();
    world.frame();
    auto& system = world.system<AudioSystem>();
    audio::Mixer m;
    std::vector<float> out(32 * 2);
    m.update(system.voices(), system.listenerPosition());
    m.mix(out.data(), 32);
    EXPECT_NEAR(out[0], 0.4f, 1e-4f);

    // The pause is static state; only EXPECTs come before it is cleared, so a failed check cannot
    // leave it set for later tests.
    AudioListener::setPause(true);
    world.frame();
    m.update(system.voices(), system.listenerPosition());
    m.mix(out.data(), 32);
    EXPECT_EQ(out[0], 0.f);
    AudioListener::setPause(false);
    world.frame();
    m.update(system.voices(), system.listenerPosition());
    // This pause belongs to the mixer and keeps its voices: sound returns below without another
    // update.
    m.setPaused(true);
    m.mix(out.data(), 32);
    EXPECT_EQ(out[0], 0.f);
    m.setPaused(false);
    m.mix(out.data(), 32);
    EXPECT_NEAR(out[0], 0.4f, 1e-4f);
}

TEST(Mixer, AClipStillBeingMadeIsSilentAndJoinsInTime) {
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    // Every sample tells its own index, so the output shows where the play head is.
    auto clip = std::make_shared<AudioClip>("tune", 1000, 1, 1000, [gate] {
        gate.wait();
        std::vector<float> s(1000);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = float(i) / 1000.f;
        return s;
    });
    // The mixer runs at the clip's own rate, so one output frame is one clip sample.
    audio::Mixer m(1000);
    m.update({voice(1, clip, 1.f)});
    std::vector<float> out(100 * 2);
    // Must return while the maker is still blocked; waiting for the clip here would deadlock, as
    // this same thread opens the gate.
    m.mix(out.data(), 100);
    EXPECT_EQ(out[0], 0.f);
    EXPECT_EQ(out[198], 0.f);
    go.set_value(); // the worker the mixer started finishes making it
    // Bounded, so a clip that never gets ready fails the test instead of hanging it.
    for (int i = 0; i < 500 && !clip->ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(clip->ready());
    m.mix(out.data(), 100);
    EXPECT_NEAR(out[0], 0.1f, 1e-4f); // 100 frames in, not back at the start
}
