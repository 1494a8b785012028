// A new player's first minutes on the real game: a fresh data folder, the privacy panel accepted
// and Play tapped as a finger would, a level-1 run steered by tilt, a pause that freezes it, and
// the way back to a menu that plays its music with nothing over it.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using nlohmann::json;
using scenario::component;
using scenario::findObject;

json tap(const char* path) { return {{"cmd", "tap"}, {"object", path}}; }
json get(const char* key) { return {{"cmd", "get"}, {"key", key}}; }
json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }
json frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json dump() { return {{"cmd", "dump"}, {"file", "-"}}; }

// One scripted game run serves the whole suite: the setup plays it once, and the tests only read
// its recorded answers, so they can run in any order or alone. A new check needs its command added
// to the script, not to a test.
class FirstRun : public ::testing::Test {
protected:
    static inline scenario::Run run;
    // Each number is the script line whose answer a test reads back through run.line. They are
    // static because the setup that fills them is static.
    static inline int fresh = 0, accepted = 0, level = 0, controls = 0, loadLog = 0, beforeTilt = 0,
                      afterTilt = 0, pausedAt = 0, stillPaused = 0, dismissed = 0, backInMenu = 0, last = 0;

    static void SetUpTestSuite() {
        std::vector<json> s;
        auto add = [&](json c) {
            s.push_back(std::move(c));
            return int(s.size());
        };
        add(frames(3));
        fresh = add(dump());
        add(tap("AcceptButton"));
        accepted = add(dump());
        // Play, level mode, level 1, and Play again in the garage it opens.
        add(tap("PlayButton"));
        add(tap("LevelModeButton"));
        add(tap("Level1"));
        add(tap("GaragePlayButton"));
        // The first play of level 1 shows the intro cut scene on the way: two loads and the film.
        add(seconds(7.3 + 24.0 + 7.3));
        add(frames(2));
        loadLog = add({{"cmd", "log"}});
        level = add(get("Currentlevel"));
        controls = add(get("ControllerType"));
        add(seconds(5.2)); // the count-in
        add(tap("GameplayCanvas/Arrow/ArrowClose"));
        dismissed = add(get("GameplayArrow"));
        // The two dumps bracket 1.5 seconds of full tilt, and the tilt is set back to 0 before the
        // second so the rest of the run goes on level.
        beforeTilt = add(dump());
        add({{"cmd", "tilt"}, {"x", 1.0}});
        add(seconds(1.5));
        add({{"cmd", "tilt"}, {"x", 0.0}});
        afterTilt = add(dump());
        add(tap("GameplayCanvas/PauseButton"));
        pausedAt = add(dump());
        add(frames(120));
        stillPaused = add(dump());
        add(tap("PauseCanvas/PausedButtons/MainMenuButton"));
        add(seconds(7.5));
        add(frames(5));
        backInMenu = add(dump());
        // Being the final command, its number is also the script's length, which the first test
        // compares with the count of answers.
        last = add({{"cmd", "quit"}});
        run = scenario::runGame(s);
    }

    // Falls back to an empty object when a line's answer has no dump, so lookups with defaults
    // still work. The fallback is static because a reference to it is returned.
    static const json& at(int line) {
        static const json empty = json::object();
        const json& a = run.line(line);
        return a.contains("dump") ? a["dump"] : empty;
    }
    static const json* car(const json& d) {
        for (const auto* o : scenario::allObjects(d))
            if (component(*o, "VX_PlayerHandler") && o->value("tag", "") == "Player") return o;
        return nullptr;
    }
    // Index 0 is sideways and 2 is along the road. With no car the result is NaN, which fails both
    // the greater-than and the near checks instead of passing as a position.
    static double axis(const json& d, int i) {
        const json* c = car(d);
        return c ? (*c)["position"][i].get<double>() : std::nan("");
    }
    // A missing object, component or field all give the same null, which equals neither true nor
    // false, so such comparisons fail.
    static const json& field(const json& d, const char* object, const char* type, const char* name) {
        static const json null;
        const json* o = findObject(d, object);
        const json* c = o ? component(*o, type) : nullptr;
        return c && c->at("fields").contains(name) ? c->at("fields")[name] : null;
    }
};

TEST_F(FirstRun, ScriptRunsToTheEnd) {
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 3000);
    // Fewer answers than commands means the game stopped partway, which would also upset the tests
    // that read later lines.
    EXPECT_EQ(run.answers.size(), size_t(last)) << run.output.substr(0, 3000);
}

TEST_F(FirstRun, AcceptingThePrivacyPanelWritesTheFirstRunDefaults) {
    const json* panel = findObject(at(fresh), "PrivacyPolicyPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["active"], true) << "a fresh install shows the privacy panel";
    EXPECT_EQ(at(accepted)["prefs"].value("PrivacyPolicy", 0), 100);
    EXPECT_EQ(at(accepted)["prefs"].value("level", 0), 1);
    EXPECT_EQ((*findObject(at(accepted), "PrivacyPolicyPanel"))["active"], false);
}

TEST_F(FirstRun, PlayStartsLevelOneSteeredByTilt) {
    bool started = false;
    for (const auto& l : run.line(loadLog).value("lines", json::array()))
        started = started || l.get<std::string>().find("level_start1") != std::string::npos;
    EXPECT_TRUE(started) << run.line(loadLog).dump().substr(0, 2000);
    // The default is a null value, so an answer without a value cannot match 1.
    EXPECT_EQ(run.line(level).value("value", json()), 1);
    EXPECT_EQ(run.line(controls).value("value", json()), 1);
    ASSERT_TRUE(car(at(beforeTilt)));
    EXPECT_EQ(
        (*component(*car(at(beforeTilt)), "VehicleController"))["fields"]["useAccelerometerForSteering"],
        true);
    EXPECT_GT(axis(at(afterTilt), 0) - axis(at(beforeTilt), 0), 1.0) << "tilting right moves the car right";
}

TEST_F(FirstRun, TheArrowsCloseControlDismissesItForGood) {
    EXPECT_EQ(run.line(dismissed).value("value", json()), 1);
}

TEST_F(FirstRun, APausedRunStandsStill) {
    EXPECT_EQ(field(at(pausedAt), "VX_GamePlayHandler", "VX_GamePlayHandler", "paused"), true);
    // The default is -1 because 0 is the expected result: a dump without a time scale must not
    // look paused.
    EXPECT_EQ(at(stillPaused).value("timeScale", -1.0), 0.0);
    // Compares the distance along the road before and after 120 frames; the tolerance only allows
    // for rounding.
    EXPECT_NEAR(axis(at(stillPaused), 2), axis(at(pausedAt), 2), 1e-3) << "the car does not drive on";
}

TEST_F(FirstRun, MenuFromThePauseBringsBackTheMenuWithItsMusicAndNothingOverIt) {
    const json& d = at(backInMenu);
    // Scene 0 is the expected one, so a missing entry reads as -1 and fails.
    EXPECT_EQ(d.value("activeScene", -1), 0);
    EXPECT_EQ(d.value("timeScale", -1.0), 1.0);
    EXPECT_EQ(field(d, "MenuCamera", "AudioListener", "pause"), false) << "the menu is not silent";
    EXPECT_EQ(field(d, "VX_MainMenuHandler", "AudioSource", "isPlaying"), true);
    // Null here means there is no overlay to find, which passes; an ad that does fill the screen
    // passes only while canClose is true.
    const json& full = field(d, "HouseAds", "HouseAdOverlay", "fullScreen");
    EXPECT_TRUE(full.is_null() || full == "" || field(d, "HouseAds", "HouseAdOverlay", "canClose") == true)
        << "any ad over the menu can be closed with a tap";
}

} // namespace
