// From the main menu into a level run and back, driven only by an automation script.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using nlohmann::json;
using scenario::component;
using scenario::findObject;
using scenario::loadedScenes;

// Each inner pair starts with a string, so the braces build a JSON object; a list such as {1, 7}
// has no such pairs and becomes an array, which is how args are passed.
json set(const char* key, int value) { return {{"cmd", "set"}, {"key", key}, {"int", value}}; }
json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }
json frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json call(const char* type, const char* op, json args = json::array()) {
    return {{"cmd", "call"}, {"component", type}, {"op", op}, {"args", std::move(args)}};
}
json dump() { return {{"cmd", "dump"}, {"file", "-"}}; }

// A script with a name for every line whose answer the test reads.
struct Script {
    std::vector<json> lines;
    // Returns the 1-based script line of the command just added, the number Run::line looks up:
    // the first add gives 1.
    int add(json c) {
        lines.push_back(std::move(c));
        return int(lines.size());
    }
};

// Plays one long script once for the suite. The tests only read the shared run and line numbers,
// so their order does not matter, but a command added for one can change what the others see.
class GameplayStart : public ::testing::Test {
protected:
    static inline scenario::Run run;
    static inline int menu = 0, loadingUp = 0, stillLoading = 0, loadDone = 0, countingIn = 0, started = 0,
                      paused = 0, resumed = 0, backInMenu = 0;

    // Builds the whole script before the game starts; the waits between dumps are commands too, so
    // they set the moments compared.
    static void SetUpTestSuite() {
        Script s;
        // What accepting the privacy panel writes on a fresh install.
        for (auto [key, value] : {std::pair{"level", 1},
                                  {"PrivacyPolicy", 100},
                                  {"Currency", 0},
                                  {"control", 0},
                                  {"unlockcar", 0},
                                  {"CutScene", 0},
                                  {"Currentlevel", 1},
                                  {"Music", 1},
                                  {"Sound", 1},
                                  {"ControllerType", 1}})
            s.add(set(key, value));
        s.add(frames(2));
        menu = s.add(dump());
        s.add(call("GameManager", "LoadScene", {1, 7}));
        s.add(frames(2));
        loadingUp = s.add(dump());
        // 6.8 seconds stop just short of the loading scene's end; the further 0.5 bring the total
        // to 7.3 and pass it.
        s.add(seconds(6.8));
        stillLoading = s.add(dump());
        s.add(seconds(0.5));
        loadDone = s.add(dump());
        // Counted from loadDone, the next dump comes after 4.6 seconds and the one after it at
        // 5.2, on either side of the run's start.
        s.add(seconds(4.6));
        countingIn = s.add(dump());
        s.add(seconds(0.6));
        started = s.add(dump());
        s.add(call("VX_GamePlayHandler", "Paused"));
        paused = s.add(dump());
        s.add(call("VX_GamePlayHandler", "Paused"));
        resumed = s.add(dump());
        s.add(call("VX_GamePlayHandler", "MainMenu"));
        s.add(seconds(7.5));
        s.add(frames(3));
        backInMenu = s.add(dump());
        run = scenario::runGame(s.lines);
    }

    // Turns a stored line number into its dump, as a reference into the static run. An answer
    // without a dump gives an empty object, on which value() falls back to its default and
    // findObject returns null.
    const json& at(int line) {
        static const json empty = json::object();
        const json& a = run.line(line);
        return a.contains("dump") ? a["dump"] : empty;
    }
    static int gameManagers(const json& d) {
        int n = 0;
        for (const auto* o : scenario::allObjects(d))
            if (component(*o, "GameManager")) ++n;
        return n;
    }
    // Gives null for a missing object, component or field. Null equals neither true nor false, so
    // a comparison with false fails when the field is absent; is_null cannot tell an absent field
    // from one holding null.
    static const json& field(const json& d, const char* object, const char* type, const char* name) {
        static const json null;
        const json* o = findObject(d, object);
        const json* c = o ? component(*o, type) : nullptr;
        return c && c->at("fields").contains(name) ? c->at("fields")[name] : null;
    }
};

// Each add put one command in the script and backInMenu is the last number handed out, so with one
// answer per command the two counts must agree.
TEST_F(GameplayStart, ScriptRunsToTheEnd) {
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(run.answers.size(), size_t(backInMenu)) << run.output.substr(0, 2000);
}

// Scene 0 is the menu, 1 the level and 2 the loading scene. The expected path is {0}, then 2
// without 0, then {1, 2}, then {1}; the game manager must come through the first change.
TEST_F(GameplayStart, LoadingSceneStandsAloneWithTheLevelBeneathForSevenSeconds) {
    EXPECT_EQ(loadedScenes(at(menu)), std::vector<int>{0});
    const auto up = loadedScenes(at(loadingUp));
    // Scene 1 is left open here: two frames after the call the level may or may not be loaded yet.
    EXPECT_TRUE(std::ranges::count(up, 2) == 1 && std::ranges::count(up, 0) == 0)
        << "the loading scene replaces the menu";
    EXPECT_EQ(gameManagers(at(loadingUp)), 1) << "the game manager survives it";
    const auto beneath = loadedScenes(at(stillLoading));
    EXPECT_EQ(beneath, (std::vector<int>{1, 2})) << "the level loads beneath the loading scene";
    EXPECT_TRUE(field(at(stillLoading), "VX_GamePlayHandler", "VX_GamePlayHandler", "player").is_null())
        << "nothing starts before the loading scene goes";
    const json& stillLoadingDump = at(stillLoading);
    EXPECT_GE(stillLoadingDump.value("unscaledTime", 0.0) - at(loadingUp).value("unscaledTime", 0.0), 6.7);
    EXPECT_EQ(loadedScenes(at(loadDone)), std::vector<int>{1});
    EXPECT_EQ(at(loadDone).value("activeScene", -1), 1);
}

// Compares the car in two dumps 5.2 seconds apart, loadDone and started, with countingIn between
// them to show that the run flag is still off at 4.6. The car already moves during the count-in;
// only gameStarted waits.
TEST_F(GameplayStart, CarSpawnsMovingForwardAndTheRunStartsAfterFiveSeconds) {
    const json& d = at(loadDone);
    const json* car = findObject(d, "Car1(Clone)");
    ASSERT_TRUE(car) << "the car of \"SelectedPlayerCarIndex\" 0";
    EXPECT_EQ((*car)["tag"], "Player");
    const json& velocity = (*component(*car, "Rigidbody"))["fields"]["velocity"];
    EXPECT_GT(velocity[2].get<double>(), 5.0);
    EXPECT_EQ((*component(*car, "VehicleController"))["fields"]["engineRunning"], true);
    EXPECT_EQ(field(d, "VX_GamePlayHandler", "VX_GamePlayHandler", "gameStarted"), false);
    EXPECT_EQ(field(at(countingIn), "VX_GamePlayHandler", "VX_GamePlayHandler", "gameStarted"), false);
    EXPECT_EQ(field(at(started), "VX_GamePlayHandler", "VX_GamePlayHandler", "gameStarted"), true);
    const json* later = findObject(at(started), "Car1(Clone)");
    ASSERT_TRUE(later);
    // More than 30 units along z in 5.2 seconds is an average of about 5.8 per second, so the car
    // kept driving rather than rolling to a stop.
    EXPECT_GT((*later)["position"][2].get<double>(), (*car)["position"][2].get<double>() + 30)
        << "the car drives on down the road";
    EXPECT_LT(std::abs((*later)["position"][0].get<double>()), 8.0) << "and stays on it";
}

TEST_F(GameplayStart, PauseFlipsAndThePausePanelFollows) {
    EXPECT_EQ(field(at(paused), "VX_GamePlayHandler", "VX_GamePlayHandler", "paused"), true);
    const json* menuPanel = findObject(at(paused), "PausedMenu");
    ASSERT_TRUE(menuPanel);
    EXPECT_EQ((*menuPanel)["active"], true) << "the pause panel heard OnPaused";
    EXPECT_EQ(field(at(resumed), "VX_GamePlayHandler", "VX_GamePlayHandler", "paused"), false);
    EXPECT_EQ((*findObject(at(resumed), "PausedMenu"))["active"], false) << "and OnResumed";
    // The defaults are the opposite of the expected values, so a dump without timeScale fails both
    // checks.
    EXPECT_DOUBLE_EQ(at(paused).value("timeScale", 1.0), 0.0) << "the run freezes behind the panel";
    EXPECT_DOUBLE_EQ(at(resumed).value("timeScale", 0.0), 1.0);
}

// The manager outlives scene changes, so reloading the menu must not leave a second one beside it.
TEST_F(GameplayStart, MainMenuComesBackWithOneGameManager) {
    const json& d = at(backInMenu);
    EXPECT_EQ(loadedScenes(d), std::vector<int>{0});
    EXPECT_TRUE(findObject(d, "PlayButton"));
    EXPECT_EQ(gameManagers(d), 1);
}

// Pins the field names the dump exposes, so a renamed or dropped field fails with its name.
// contains also accepts a field that holds null, hence the separate value checks.
TEST_F(GameplayStart, DumpShowsTheRunAndCarFieldsAndTheCarList) {
    const json& d = at(started);
    const json* gp = findObject(d, "VX_GamePlayHandler");
    ASSERT_TRUE(gp);
    const json& fields = (*component(*gp, "VX_GamePlayHandler"))["fields"];
    for (const char* name : {"spawnLocation",
                             "player",
                             "PlayerHandler",
                             "selectedCarIndex",
                             "minimumSpeed",
                             "gameStarted",
                             "paused",
                             "currentLevel",
                             "ObjectsToEnable",
                             "Arrow",
                             "gameplayCanvas",
                             "LevelCompleteCanvas",
                             "gameoverCanvas",
                             "Enemy_kill_BG",
                             "showInfinitekill",
                             "InfiniteLervelno",
                             "BonusCashInOut",
                             "heliCopterLevelUI",
                             "Helicopter",
                             "LevelComplete",
                             "DestAllObj",
                             "level2",
                             "helispeed",
                             "Helires",
                             "levelProgess",
                             "GlassBrokenAnimation",
                             "healthBar",
                             "EnemyCarLive",
                             "TwoEnemyLevelCompleted",
                             "Level2HelicopterDes",
                             "Total_Des_Heli",
                             "win",
                             "lose",
                             "Winlose",
                             "Instacne",
                             "Instance"})
        EXPECT_TRUE(fields.contains(name)) << name;
    EXPECT_EQ(fields["currentLevel"], 1);
    EXPECT_EQ(fields["Instance"], fields["Instacne"]) << "both accessors reach the same controller";
    EXPECT_NEAR(fields["minimumSpeed"].get<double>(), 20.0, 1e-4);

    const json* car = findObject(d, "Car1(Clone)");
    ASSERT_TRUE(car);
    const json& h = (*component(*car, "VX_PlayerHandler"))["fields"];
    for (const char* name :
         {"carController", "roadPooling", "rigid", "EffectOfHit", "BurnAudio", "BurnVoices", "BoostAir",
          "Simple_Missile", "Heli_Missile", "gameOver", "speed", "EnemiesKilled", "Instance"})
        EXPECT_TRUE(h.contains(name)) << name;
    EXPECT_FALSE(h["roadPooling"].is_null());

    const json& cars = d["resources"]["VX_Assets/VX_PlayerCars"]["cars"];
    // The exact count comes first: an empty list would let the loop below pass without checking
    // anything.
    ASSERT_EQ(cars.size(), 8u);
    for (const auto& c : cars)
        for (const char* name : {"playerCar", "maxSpeed", "maxHandling", "maxBraking", "unlocked", "price"})
            EXPECT_TRUE(c.contains(name)) << name;
}

} // namespace

namespace {

// Follows the CutScene key from 1, while the actors are on, to 2, once the picture is up. Answers
// are read by hand-counted script lines, 9 and 12 for the gets and 14 for the find, so a command
// inserted earlier shifts them.
TEST(IntroCutScene, PlaysItsCarsThenShowsThePictureOnTheWayIntoLevelOne) {
    using nlohmann::json;
    auto expectActive = [](const char* path, bool on) {
        return json{{"cmd", "expect"}, {"object", path}, {"active", on}};
    };
    const std::vector<json> script = {
        {{"cmd", "set"}, {"key", "PrivacyPolicy"}, {"int", 100}},
        {{"cmd", "set"}, {"key", "level"}, {"int", 1}},
        {{"cmd", "set"}, {"key", "Currentlevel"}, {"int", 1}},
        {{"cmd", "frames"}, {"n", 2}},
        {{"cmd", "call"}, {"component", "GameManager"}, {"op", "LoadScene"}, {"args", {4, 7}}},
        {{"cmd", "seconds"}, {"s", 7.5}},
        expectActive("CutSceneActors", true),
        expectActive("WaitingCamera", false),
        {{"cmd", "get"}, {"key", "CutScene"}},
        {{"cmd", "seconds"}, {"s", 25}},
        expectActive("LoadingCanvas/LoadingPanel/CutSceneLoading", true),
        {{"cmd", "get"}, {"key", "CutScene"}},
        {{"cmd", "seconds"}, {"s", 8}},
        {{"cmd", "find"}, {"component", "VX_PlayerHandler"}},
    };
    const auto run = scenario::runGame(script);
    // The answers to the expect commands are not read, so their outcome reaches the test only
    // through this status; it also guards the lookups below, which need an answer with the key.
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(run.line(9)["value"], 1) << "the cut scene has started";
    EXPECT_EQ(run.line(12)["value"], 2) << "the picture showed once";
    EXPECT_EQ(run.line(14)["paths"], json::array({"Car1(Clone)"})) << "and level 1 runs";
}

} // namespace

namespace {

using nlohmann::json;

json expectActive(const char* path, bool on) { return {{"cmd", "expect"}, {"object", path}, {"active", on}}; }

TEST(InfinityRun, KeepsTheDrivingHudAndHidesTheLevelLabels) {
    std::vector<json> script = scenario::levelStart(3, 1, true);
    const std::vector<json> checks = {
        {{"cmd", "expect"},
         {"object", "GameplayCanvas"},
         {"component", "Canvas"},
         {"field", "enabled"},
         {"equals", true}},
        expectActive("GameplayCanvas/PauseButton", true),
        expectActive("GameplayCanvas/EnemyKillBG", false),
        expectActive("GameplayCanvas/LevelNumber", false),
        {{"cmd", "find"}, {"component", "VX_PlayerHandler"}},
    };
    script.insert(script.end(), checks.begin(), checks.end());
    const auto run = scenario::runGame(script);
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(run.line(int(script.size()))["paths"], json::array({"Car1(Clone)"}));
}

TEST(MainMenu, PlayAskedBeforeTheFirstFrameStartsTheLoad) {
    const std::vector<json> script = {
        {{"cmd", "set"}, {"key", "PrivacyPolicy"}, {"int", 100}},
        {{"cmd", "set"}, {"key", "level"}, {"int", 2}},
        {{"cmd", "call"}, {"component", "VX_MainMenuHandler"}, {"op", "SelectScene"}, {"args", {1}}},
        {{"cmd", "frames"}, {"n", 3}},
        {{"cmd", "dump"}, {"file", "-"}},
    };
    const auto run = scenario::runGame(script);
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(scenario::loadedScenes(run.line(5)["dump"]), std::vector<int>({1, 2}))
        << "the loading scene with the level beneath it";
}

TEST(LoadingScene, SiblingGameButtonsOpenTheirStorePages) {
    const std::vector<json> script = {
        {{"cmd", "call"}, {"component", "GameManager"}, {"op", "LoadScene"}, {"args", {1, 7}}},
        {{"cmd", "frames"}, {"n", 3}},
        {{"cmd", "log"}},
        {{"cmd", "tap"}, {"object", "LoadingCanvas/LoadingPanel/SiblingApp1"}},
        {{"cmd", "tap"}, {"object", "LoadingCanvas/LoadingPanel/SiblingApp2"}},
        {{"cmd", "log"}},
    };
    const auto run = scenario::runGame(script);
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    std::vector<std::string> opened;
    // rfind with position 0 is a prefix test: only lines that begin with the text count, not those
    // that mention it later.
    for (const auto& line : run.line(6)["lines"])
        if (line.get<std::string>().rfind("Open link: ", 0) == 0) opened.push_back(line);
    ASSERT_EQ(opened.size(), 2u) << run.line(6).dump();
    EXPECT_NE(opened[0], opened[1]) << "each button has its own game";
    for (const auto& o : opened)
        EXPECT_NE(o.find("https://play.google.com/store/apps/"), std::string::npos) << o;
}

} // namespace

namespace {

// The starting states are confirmed first, since a tap only flips: bloom goes from off to on,
// flares from on to off. The lights are checked through the HQLights key instead of a camera
// field.
TEST(PausePanel, GraphicsTogglesFlipTheirKeysAndTheCameraEffects) {
    using nlohmann::json;
    auto expectField = [](const char* type, const char* field, json value) {
        return json{{"cmd", "expect"},
                    {"object", "Main Camera"},
                    {"component", type},
                    {"field", field},
                    {"equals", value}};
    };
    auto tap = [](const char* name) {
        return json{{"cmd", "tap"}, {"object", std::string("PauseCanvas/PausedButtons/") + name}};
    };
    std::vector<json> script = scenario::levelStart(1, 1);
    const int hqLights = int(script.size()) + 10;
    const std::vector<json> rest = {
        expectField("Bloom", "enabled", false), // the driving-rules defaults: bloom off, flares on
        expectField("LensFlares", "enabled", true),
        {{"cmd", "call"}, {"component", "VX_GamePlayHandler"}, {"op", "Paused"}},
        {{"cmd", "frames"}, {"n", 2}},
        tap("BloomToggle"),
        tap("LensFlareToggle"),
        tap("LightsToggle"),
        expectField("Bloom", "enabled", true),
        expectField("LensFlares", "enabled", false),
        {{"cmd", "get"}, {"key", "HQLights"}},
        {{"cmd", "expect"}, {"object", "PauseCanvas/PausedButtons/BloomToggle/On"}, {"active", true}},
        {{"cmd", "expect"}, {"object", "PauseCanvas/PausedButtons/LensFlareToggle/On"}, {"active", false}},
    };
    script.insert(script.end(), rest.begin(), rest.end());
    const auto run = scenario::runGame(script);
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(run.line(hqLights)["value"], 1);
}

} // namespace
