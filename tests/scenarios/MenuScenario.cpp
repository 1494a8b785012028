// A fresh install played through the real menu by taps alone: consent, the garage with a refused
// and a paid purchase, free cash and the daily reward by video, a level picked and played after
// the intro (skipped), back to the menu, infinity mode unlocked by a video; then a restart.
#include "GameRunner.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Queues commands for the game without running them; nothing is played until the finished list
// goes to scenario::runGame.
struct Script {
    std::vector<json> lines;
    // Returns the 1-based number of the line just added (the first add gives 1), the same
    // numbering that Run::line takes, so a test can find the answer to a particular command later.
    int add(json c) {
        lines.push_back(std::move(c));
        return int(lines.size());
    }
    int tap(const char* path) { return add({{"cmd", "tap"}, {"object", path}}); }
    int get(const char* key) { return add({{"cmd", "get"}, {"key", key}}); }
    int seconds(double s) { return add({{"cmd", "seconds"}, {"s", s}}); }
    int frames(int n) { return add({{"cmd", "frames"}, {"n", n}}); }
    // Unlike get, whose result is read from "value", this line's outcome is read from the "ok" of
    // its answer.
    int shown(const char* path, bool on) {
        return add({{"cmd", "expect"}, {"object", path}, {"active", on}});
    }
    // A rewarded video on the house network, watched to its end and closed.
    void watch(const char* button) {
        // Adds five lines and returns no number, so a caller that wants the effect must add its
        // own get afterwards. The 15.5 seconds have to outlast the video, because Close is tapped
        // straight after them.
        seconds(3); // the network has a video ready again
        tap(button);
        seconds(15.5);
        tap("HouseAds/FullScreen/Close");
        frames(2);
    }
};

// The whole play-through happens once, in SetUpTestSuite, and the tests only read the two recorded
// runs. A new check therefore needs its line added to a script there and its number kept in `at`.
class FreshInstall : public ::testing::Test {
protected:
    // Both runs are given the same folder inside this directory, which is what makes the second
    // one a restart and not another fresh install.
    static inline TempDir data;
    static inline scenario::Run first, restart;
    // Numbers from both scripts share this map, and each script counts from 1, so a number means
    // something only with its own run. The "first " and "again " prefixes keep keys read in both
    // runs apart.
    static inline std::map<std::string, int> at; // script lines by what they read

    static void SetUpTestSuite() {
        Script s;
        s.frames(2);
        at["panelUp"] = s.shown("PrivacyPolicyPanel", true);
        s.tap("PrivacyPolicyPanel/Box/AcceptButton");
        s.frames(1);
        at["panelGone"] = s.shown("PrivacyPolicyPanel", false);
        // Read before anything is bought or earned, so these are the values consent leaves behind.
        for (const char* k :
             {"level", "Currentlevel", "PrivacyPolicy", "Currency", "Music", "Sound", "ControllerType"})
            at[std::string("first ") + k] = s.get(k);

        // The garage: the third car costs 2,500 and the player has nothing yet.
        s.tap("MenuCanvas/MainPanel/GarageButton");
        s.frames(2);
        // Two steps from the first car reach the third, which is index 2 when it is selected
        // later.
        s.tap("MenuCanvas/GaragePanel/NextCar");
        s.tap("MenuCanvas/GaragePanel/NextCar");
        s.frames(1);
        s.tap("MenuCanvas/GaragePanel/BuyButton");
        s.frames(1);
        at["refused"] = s.get("Car3(Clone)Owned");
        at["stillForSale"] = s.shown("MenuCanvas/GaragePanel/BuyButton", true);

        // Cash by video: free cash and the daily reward.
        s.watch("CashBar/FreeCashButton");
        at["freeCash"] = s.get("Currency");
        s.watch("CashBar/DailyRewardButton");
        // Read before CollectButton is tapped, so the reward has to be paid by the video itself
        // and not by closing the panel.
        at["daily"] = s.get("Currency");
        at["dailyPanel"] = s.shown("DailyRewardPanel", true);
        s.tap("DailyRewardPanel/Box/CollectButton");
        s.seconds(1.5);
        at["dailyClosed"] = s.shown("DailyRewardPanel", false);

        // The same button that was refused earlier, now with 5000 in hand against a price of 2500.
        s.tap("MenuCanvas/GaragePanel/BuyButton");
        s.frames(1);
        at["bought"] = s.get("Car3(Clone)Owned");
        at["paid"] = s.get("Currency");
        s.tap("MenuCanvas/GaragePanel/SelectButton");
        at["selected"] = s.get("SelectedPlayerCarIndex");

        // A level: back to the title, play, levels, level 1, the car picker's play.
        s.tap("MenuCanvas/GaragePanel/BackToMenu");
        s.frames(1);
        s.tap("MenuCanvas/MainPanel/PlayButton");
        s.frames(1);
        s.tap("MenuCanvas/ModePanel/LevelMode/LevelModeButton");
        s.frames(1);
        s.tap("MenuCanvas/LevelPanel/PageStrip/Page1/Level1");
        s.frames(1);
        s.tap("MenuCanvas/GaragePanel/GaragePlayButton");
        s.seconds(7.6); // the loading scene, then the intro
        at["introScenes"] = s.add({{"cmd", "dump"}, {"file", "-"}});
        // Has to be read while the intro is still running: CutScene is 1 here and 2 once the skip
        // has led into the level.
        at["introPlaying"] = s.get("CutScene");
        s.seconds(1.2);
        s.tap("CutSceneActors/CutSceneCaption/SkipButton");
        s.seconds(7.6);
        at["car"] = s.add({{"cmd", "find"}, {"component", "VX_PlayerHandler"}});
        at["introSeen"] = s.get("CutScene");
        s.seconds(6); // the count-in, and a little driving
        s.tap("GameplayCanvas/PauseButton");
        s.frames(1);
        s.tap("PauseCanvas/PausedButtons/MainMenuButton");
        s.seconds(7.6);
        s.frames(2);
        at["backInMenu"] = s.shown("MenuCanvas/MainPanel", true);

        // Infinity mode for a video.
        s.tap("MenuCanvas/MainPanel/PlayButton");
        s.frames(1);
        s.watch("MenuCanvas/ModePanel/InfinityMode/WatchVideo");
        at["infinite"] = s.get("Infinite");
        at["infinityButton"] = s.shown("MenuCanvas/ModePanel/InfinityMode/infiniteBtn", true);
        at["videoButtonGone"] = s.shown("MenuCanvas/ModePanel/InfinityMode/WatchVideo", false);
        // Must stay the last line added, since its number doubles as the script's length when the
        // answers are counted.
        at["lastLine"] = s.frames(1);
        first = scenario::runGame(s.lines, (data.path() / "data").string());

        // A new script numbered from 1 again. It taps nothing, so whatever it reads was stored by
        // the first run or set by the start itself.
        Script again;
        again.frames(2);
        at["again panel"] = again.shown("PrivacyPolicyPanel", false);
        for (const char* k : {"level", "Currency", "Car3(Clone)Owned", "SelectedPlayerCarIndex", "CutScene",
                              "Infinite", "PrivacyPolicy"})
            at[std::string("again ") + k] = again.get(k);
        restart = scenario::runGame(again.lines, (data.path() / "data").string());
    }
    static const json& value(const scenario::Run& run, const std::string& what) {
        return run.line(at.at(what))["value"];
    }
};

// One answer per queued line means the game got through the script; a run cut short would leave
// fewer answers than lastLine.
TEST_F(FreshInstall, EveryTapReachesItsButtonToTheEnd) {
    ASSERT_EQ(first.status, 0) << first.output.substr(0, 3000);
    EXPECT_EQ(first.answers.size(), size_t(at["lastLine"]));
}

TEST_F(FreshInstall, ConsentWritesTheFirstRunDefaults) {
    EXPECT_TRUE(first.line(at["panelUp"])["ok"].get<bool>());
    EXPECT_TRUE(first.line(at["panelGone"])["ok"].get<bool>());
    // Only the first entry names std::pair: it fixes the element type, and the braced entries
    // after it convert to that.
    for (auto [k, v] : {std::pair{"level", 1},
                        {"Currentlevel", 1},
                        {"PrivacyPolicy", 100},
                        {"Currency", 0},
                        {"Music", 1},
                        {"Sound", 1},
                        {"ControllerType", 1}})
        EXPECT_EQ(value(first, std::string("first ") + k), v) << k;
}

TEST_F(FreshInstall, APurchaseIsRefusedWithoutTheCashAndPaidOnceVideosBroughtIt) {
    // A car that was never bought has no stored value at all, so the key reads null and not 0.
    EXPECT_TRUE(value(first, "refused").is_null());
    EXPECT_TRUE(first.line(at["stillForSale"])["ok"].get<bool>());
    EXPECT_EQ(value(first, "freeCash"), 2000);
    // The 2000 of free cash plus 3000 for the daily reward; the purchase then takes 2500 and
    // leaves the 2500 checked below.
    EXPECT_EQ(value(first, "daily"), 5000);
    EXPECT_TRUE(first.line(at["dailyPanel"])["ok"].get<bool>());
    EXPECT_TRUE(first.line(at["dailyClosed"])["ok"].get<bool>());
    EXPECT_EQ(value(first, "bought"), 1);
    EXPECT_EQ(value(first, "paid"), 2500);
    EXPECT_EQ(value(first, "selected"), 2);
}

TEST_F(FreshInstall, TheFirstLevelOpensWithTheIntroWhichTheSkipEndsIntoTheRun) {
    // The comparison is with the whole list, so scene 4 must be the only one loaded while the
    // intro plays.
    EXPECT_EQ(scenario::loadedScenes(first.line(at["introScenes"])["dump"]), std::vector<int>{4});
    EXPECT_EQ(value(first, "introPlaying"), 1);
    EXPECT_EQ(first.line(at["car"])["paths"], json::array({"Car3(Clone)"})) << "the car bought and chosen";
    EXPECT_EQ(value(first, "introSeen"), 2) << "the loading picture of the intro showed once";
    EXPECT_TRUE(first.line(at["backInMenu"])["ok"].get<bool>());
}

TEST_F(FreshInstall, AVideoUnlocksInfinityModeForTheVisit) {
    EXPECT_EQ(value(first, "infinite"), 1);
    EXPECT_TRUE(first.line(at["infinityButton"])["ok"].get<bool>());
    EXPECT_TRUE(first.line(at["videoButtonGone"])["ok"].get<bool>());
}

TEST_F(FreshInstall, ARestartKeepsEverythingButInfinityMode) {
    ASSERT_EQ(restart.status, 0) << restart.output.substr(0, 2000);
    EXPECT_TRUE(restart.line(at["again panel"])["ok"].get<bool>()) << "consent is asked once";
    // The cash is what remained after the purchase, and level is still 1 because the run was left
    // from the pause menu. Infinite was 1 at the end of the first run and is the one value here
    // that falls back.
    for (auto [k, v] : {std::pair{"level", 1},
                        {"Currency", 2500},
                        {"Car3(Clone)Owned", 1},
                        {"SelectedPlayerCarIndex", 2},
                        {"CutScene", 2},
                        {"Infinite", 0},
                        {"PrivacyPolicy", 100}})
        EXPECT_EQ(value(restart, std::string("again ") + k), v) << k;
}

} // namespace
