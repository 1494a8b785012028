/*
 * Plays silent clips in a world with a fixed frame step and checks how sources keep time, what the
 * listener's pause and volume do to them, and which voices AudioSystem hands to the mixer. Timing
 * is worked out from the clip's length, so no sound device and no real samples are needed. The
 * last tests cover clips whose samples are made by a function on first use.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct AudioTest : ::testing::Test {
    // Each frame lasts 0.1 s, so the one-second clip from source() is over after ten frames; the
    // frame counts in the tests rest on this.
    TestWorld world{0.1};
    AudioSource& source() {
        auto& s = world.spawn("Speaker").add<AudioSource>();
        s.clip = AudioClip::silence("beep", 1.0f, 1000);
        return s;
    }
};

} // namespace

TEST_F(AudioTest, PlayingEndsAfterTheClipLengthInRealTimeWhateverTheTimeScale) {
    auto& s = source();
    // Nine frames are 0.9 s of real time but only 0.225 s of scaled time, so the position tells
    // which clock the source follows.
    world.time().timeScale = 0.25f;
    s.play();
    world.frames(9);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.9f, 1e-3f);
    world.frames(2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndWraps) {
    auto& s = source();
    s.loop = true;
    s.play();
    // 2.6 s into a one-second loop leaves 0.6 s.
    world.frames(26);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.6f, 1e-3f);
}

TEST_F(AudioTest, PausedListenerHoldsEverySourceAndResumes) {
    auto& a = source();
    auto& b = source();
    a.play();
    world.frames(3);
    AudioListener::setPause(true);
    // Starting a source under a paused listener is accepted, but its time stays at 0 until the
    // pause ends.
    b.play();
    b.playOneShot(AudioClip::silence("shot", 0.1f, 1000));
    world.frames(20);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.3f, 1e-3f);
    EXPECT_NEAR(b.time(), 0.f, 1e-3f);
    EXPECT_TRUE(world.system<AudioSystem>().voices().empty()); // nothing is heard
    AudioListener::setPause(false);
    // Source a goes on from 0.3 s and passes its end at 1.1 s, while b has only reached 0.8 s.
    world.frames(8);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioTest, PauseStopAndDisable) {
    auto& s = source();
    s.play();
    world.frames(3);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    // These frames must not count: the source resumes at 0.3 s, where it was paused.
    world.frames(5);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 1e-3f);

    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.play(); // a switched-off source stays silent
    EXPECT_FALSE(s.isPlaying());
    s.playOnAwake = true;
    s.setEnabled(true); // and plays again on being switched on
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.f);
}

TEST_F(AudioTest, VoicesCarryVolumesForTheMixer) {
    auto& s = source();
    s.volume = 0.5f;
    AudioListener::setVolume(0.8f);
    s.play();
    s.playOneShot(AudioClip::silence("shot", 0.3f, 1000), 0.5f);
    auto voices = world.system<AudioSystem>().voices();
    ASSERT_EQ(voices.size(), 2u);
    // A voice's volume is the source's times the listener's, 0.5 * 0.8 = 0.4; a one-shot's own
    // scale comes on top, 0.4 * 0.5 = 0.2. The source's clip is listed before its one-shot.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.2f);
    world.frames(5); // the one-shot is over, the clip plays on
    EXPECT_EQ(world.system<AudioSystem>().voices().size(), 1u);
}

TEST_F(AudioTest, ClipAtAPointPlaysThereAndCleansUp) {
    auto clip = AudioClip::silence("crash", 0.5f, 1000);
    auto& s = AudioSource::playClipAtPoint(clip, {3, 0, 40}, 0.7f);
    // The Ref turns false once the object is destroyed, which shows that the temporary holder is
    // gone after its 0.5 s clip.
    Ref<GameObject> holder(&s.gameObject());
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(holder->transform().position(), Vector3(3, 0, 40));
    world.frames(7);
    EXPECT_FALSE(holder);
}

// Speakers blown up with their cars drop out between frames; the ones left keep their timing and
// a clip played at a point afterwards still cleans up.
TEST_F(AudioTest, DestroyedSpeakersDropOutAndTheRestPlayOn) {
    std::vector<AudioSource*> speakers;
    for (int i = 0; i < 4; ++i) {
        speakers.push_back(&source());
        speakers.back()->transform().setPosition({float(i), 0, 0}); // tells the voices apart
        speakers.back()->loop = true;
        speakers.back()->play();
    }
    world.frames(3);
    // Takes out the first and a middle speaker, so the survivors have to close up without changing
    // their order or mixing up their positions.
    destroy(&speakers[0]->gameObject());
    destroy(&speakers[2]->gameObject());
    world.frames(2);
    auto voices = world.system<AudioSystem>().voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].worldPosition.x, 1.f);
    EXPECT_EQ(voices[1].worldPosition.x, 3.f);
    // Both started before the same frame, so their positions must agree exactly; a survivor that
    // was skipped or advanced twice would differ.
    EXPECT_DOUBLE_EQ(voices[0].position, voices[1].position);
    EXPECT_GT(voices[0].position, 0.0);

    auto& shot = AudioSource::playClipAtPoint(AudioClip::silence("crash", 0.2f, 1000), {9, 0, 0}, 1.f);
    Ref<GameObject> holder(&shot.gameObject());
    // Another speaker goes while the 0.2 s shot is still playing; the shot must finish and clean
    // up all the same, leaving only the speaker at x = 1.
    destroy(&speakers[3]->gameObject());
    world.frames(5);
    EXPECT_FALSE(holder);
    voices = world.system<AudioSystem>().voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].worldPosition.x, 1.f);
}

TEST_F(AudioTest, AClipMadeOnDemandKeepsItsTimingWithoutEverBeingMade) {
    int made = 0;
    // One channel of 1000 frames at 1000 a second: the length of one second is known without
    // calling the function.
    auto clip = std::make_shared<AudioClip>("tune", 1000, 1, 1000, [&made] {
        ++made;
        return std::vector<float>(1000, 0.5f);
    });
    auto& s = world.spawn("Speaker").add<AudioSource>();
    s.clip = clip;
    s.play();
    world.frames(9);
    EXPECT_TRUE(s.isPlaying());
    world.frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(made, 0); // nothing listened
    EXPECT_FALSE(clip->ready());
    // The first call to samples() runs the function and the second reuses its result, so made ends
    // at 1.
    EXPECT_EQ(clip->samples().size(), 1000u);
    EXPECT_EQ(clip->samples().size(), 1000u);
    EXPECT_EQ(made, 1);
}

TEST(AudioClip, WhatAClipIsMadeOfIsCutOrPaddedToItsLength) {
    struct Case {
        const char* what;
        // Counts single samples over both channels, to be compared with the 8 that the clip needs.
        size_t madeFrames;
        bool logged;
    };
    const Case cases[] = {{"exact", 8, false}, {"short", 5, true}, {"long", 12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logging::clear();
        // Two channels of 4 frames need 8 samples. Given 5, the clip is filled up with zeros, so
        // its last sample is 0; given 12, it is cut to 8 and ends on 0.25. Both mismatches are
        // logged.
        AudioClip clip("tune", 1000, 2, 4, [&] { return std::vector<float>(c.madeFrames, 0.25f); });
        ASSERT_EQ(clip.samples().size(), 8u);
        EXPECT_EQ(clip.samples().back(), c.madeFrames < 8 ? 0.f : 0.25f);
        EXPECT_EQ(logging::contains("Audio clip tune was made"), c.logged);
    }
}
