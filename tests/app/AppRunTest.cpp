// Free runs (no script): how long they last, the clock they use and what the game can read of the flags.
#include "app/App.h"
#include "engine/core/AppSettings.h"
#include "engine/core/Engine.h"
#include "engine/services/Application.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using engine::Dyn;

namespace {

struct Outcome {
    int status = -1;
    Dyn dump;
    std::string err;
};

// Runs the app once without video in a temporary data folder and returns its exit status, the
// state dump it wrote to stdout and its stderr. Bad options are reported with EXPECT, since
// googletest's fatal ASSERT macros need a function that returns void.
Outcome freeRun(std::vector<std::string> args, std::vector<engine::SceneInfo> scenes = {{"Empty", [] {}}}) {
    TempDir data;
    args.insert(args.end(), {"--video", "none", "--data-dir", data.path().string(), "--dump-state", "-"});
    auto parsed = app::parseOptions(args);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::istringstream in;
    std::ostringstream out, err;
    Outcome o;
    {
        // The inner block destroys the app before the streams are read, so output written during
        // its teardown would be captured too.
        app::App a(parsed.options, in, out, err);
        a.setBuildTable(std::move(scenes));
        o.status = a.run();
    }
    o.err = err.str();
    // A run that writes nothing to stdout leaves dump as it was default-constructed.
    if (!out.str().empty()) o.dump = Dyn::parseJson(out.str());
    return o;
}

// Quits the game on its third frame, as a quit button would.
struct QuitOnThirdFrame : engine::Behaviour {
    int frames = 0;
    void update() override {
        if (++frames == 3) engine::Application::quit();
    }
};

// Static, so the scene's lambda can leave its findings here for the test to read after the app is
// gone.
struct FlagsSeen {
    static inline bool autopilot = false;
    static inline std::vector<int> rolls;
};

} // namespace

TEST(AppRun, RunsForTheFramesOrSecondsAsked) {
    struct Case {
        std::vector<std::string> args;
        long long frames;
    };
    // Half a second at the default sixtieth of a second is 30 frames; with a 0.1 step it is 5.
    // Zero frames is a valid length and still yields a dump.
    const std::vector<Case> cases = {
        {{"--fast", "--frames", "7"}, 7},
        {{"--fast", "--frames", "0"}, 0},
        {{"--fast", "--seconds", "0.5"}, 30},
        {{"--fast", "--seconds", "0.5", "--dt", "0.1"}, 5},
    };
    for (const auto& c : cases) {
        Outcome o = freeRun(c.args);
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.dump.find("frame")->asInt(), c.frames) << c.args[1] << " " << c.args[2];
    }
}

TEST(AppRun, SecondsCountUnscaledTimeSoAPausedGameStillEnds) {
    Outcome o = freeRun({"--fast", "--seconds", "1"}, {{"Paused", [] { engine::Time::setTimeScale(0.f); }}});
    ASSERT_EQ(o.status, 0) << o.err;
    // 60 unscaled steps of 1/60 make up the second, while scaled time hasn't moved from zero.
    EXPECT_EQ(o.dump.find("frame")->asInt(), 60);
    EXPECT_EQ(o.dump.find("time")->asDouble(), 0.0);
}

TEST(AppRun, WithoutFastTheRealClockIsPacedAtTheTargetFrameRate) {
    // 6 frames at the default 60 per second span at least 5 frame periods; at the game's own 20
    // per second, 3 frames span at least 2 of its periods.
    Outcome dflt = freeRun({"--frames", "6"});
    ASSERT_EQ(dflt.status, 0) << dflt.err;
    // Only a lower bound, with 5 ms of slack, so a slow machine can't fail it: 5 / 60 - 0.005 is
    // about 0.078 seconds.
    EXPECT_GE(dflt.dump.find("unscaledTime")->asDouble(), 5.0 / 60 - 0.005);

    Outcome slow =
        freeRun({"--frames", "3"}, {{"Slow", [] { engine::Application::setTargetFrameRate(20); }}});
    ASSERT_EQ(slow.status, 0) << slow.err;
    EXPECT_GE(slow.dump.find("unscaledTime")->asDouble(), 2.0 / 20 - 0.005);
}

TEST(AppRun, TheGameQuittingEndsAnOpenEndedRunNormally) {
    // No length is given, so the run depends on the quit to end it.
    Outcome o =
        freeRun({"--fast"}, {{"Menu", [] { engine::createObject("Quitter").add<QuitOnThirdFrame>(); }}});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.dump.find("frame")->asInt(), 3);
}

TEST(AppRun, ASeededRandomReplaysAndTheAutopilotSaysItIsNotThereYet) {
    auto scene =
        std::vector<engine::SceneInfo>{{"Start", [] {
                                            FlagsSeen::autopilot = engine::AppSettings::autopilot();
                                            FlagsSeen::rolls.clear();
                                            for (int i = 0; i < 5; ++i)
                                                FlagsSeen::rolls.push_back(engine::Random::range(0, 1000000));
                                        }}};
    ASSERT_EQ(freeRun({"--fast", "--frames", "1", "--seed", "11"}, scene).status, 0);
    EXPECT_FALSE(FlagsSeen::autopilot);
    const auto first = FlagsSeen::rolls;
    ASSERT_EQ(freeRun({"--fast", "--frames", "1", "--seed", "11"}, scene).status, 0);
    EXPECT_EQ(FlagsSeen::rolls, first);
    ASSERT_EQ(freeRun({"--fast", "--frames", "1", "--seed", "12"}, scene).status, 0);
    // A different seed has to change the rolls; otherwise the equal rolls above would prove
    // nothing about the seed.
    EXPECT_NE(FlagsSeen::rolls, first);

    // Emptied first, because rolls left from the last run would hide whether the scene ran.
    FlagsSeen::rolls.clear();
    const Outcome piloted = freeRun({"--fast", "--frames", "1", "--autopilot"}, scene);
    EXPECT_EQ(piloted.status, 1);
    EXPECT_NE(piloted.err.find("--autopilot is not available yet"), std::string::npos) << piloted.err;
    EXPECT_EQ(std::count(piloted.err.begin(), piloted.err.end(), '\n'), 1) << piloted.err;
    EXPECT_TRUE(FlagsSeen::rolls.empty()) << "no scene runs";
}
