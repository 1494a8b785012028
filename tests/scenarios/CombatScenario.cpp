// Whole level runs driven only by taps and held buttons, as a player plays them: from the main
// menu into level 1, both machine guns held until the level's enemy is destroyed, then the end
// panels in order and the cash paid; and a run in which the player's car takes lethal hits.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

json set(const char* key, int value) { return {{"cmd", "set"}, {"key", key}, {"int", value}}; }
json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }
json frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json tap(const char* path) { return {{"cmd", "tap"}, {"object", path}}; }
json press(const char* path) { return {{"cmd", "press"}, {"object", path}}; }
json get(const char* key) { return {{"cmd", "get"}, {"key", key}}; }
json shown(const char* path, bool on = true) { return {{"cmd", "expect"}, {"object", path}, {"active", on}}; }
json fieldIs(const char* path, const char* type, const char* field, json value) {
    return {{"cmd", "expect"}, {"object", path}, {"component", type}, {"field", field}, {"equals", value}};
}
json canvasOn(const char* path, bool on) { return fieldIs(path, "Canvas", "enabled", on); }

struct Script {
    std::vector<json> lines;
    int add(json c) {
        lines.push_back(std::move(c));
        return int(lines.size());
    }
    // A fresh install: accept the privacy panel, then Play, level mode, level 1 and Play in the
    // garage; the run's count-in is over when this returns.
    void intoLevelOne() {
        add(frames(3));
        add(tap("AcceptButton"));
        add(set("CutScene", 50)); // the intro has been seen
        add(frames(3));
        add(tap("PlayButton"));
        add(frames(30));
        add(tap("LevelModeButton"));
        add(frames(30));
        add(tap("Level1"));
        add(frames(30));
        add(tap("GaragePlayButton"));
        add(seconds(7.5)); // the loading scene
        add(seconds(5.2)); // the count-in
    }
};

TEST(CombatScenario, HoldingTheGunsWinsLevelOneAndPlaysTheEndPanelsInOrder) {
    Script s;
    s.intoLevelOne();
    const int before = s.add(get("Currency"));
    s.add(press("GameplayCanvas/FireButtons/FireLeft"));
    s.add(press("GameplayCanvas/FireButtons/FireRight"));
    s.add(seconds(15)); // the level's one car goes down, then the win plays its panels
    const int level = s.add(get("level"));
    const int current = s.add(get("Currentlevel"));
    const int cash = s.add(get("Currency"));
    // The stars came first and played to their end, then the level-complete canvas came up.
    const int stars = s.add(shown("StarsCanvas/Stars"));
    const int starsPlayed = s.add(shown("StarsCanvas/Stars/StarAnimation", false));
    const int noRateUs = s.add(shown("StarsCanvas/Rateus", false));
    const int complete = s.add(canvasOn("LevelCompleteCanvas", true));
    const int hudOff = s.add(canvasOn("GameplayCanvas", false));
    // The pay: 5000 and whatever the searchlight's bonus came to while the car drove in its light.
    const int total = s.add({{"cmd", "dump"}, {"file", "-"}});
    const int buttons = s.add(shown("LevelCompleteCanvas/Panel/Buttons"));
    const int gameOverHidden = s.add(canvasOn("GameOverCanvas", false));
    s.add(tap("LevelCompleteCanvas/Panel/Buttons/NextLevelButton"));
    s.add(seconds(7.5));
    s.add(seconds(5.2));
    const int nextRun = s.add(fieldIs("VX_GamePlayHandler", "VX_GamePlayHandler", "gameStarted", true));
    const auto run = scenario::runGame(s.lines);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.line(before)["value"], 0);
    EXPECT_EQ(run.line(level)["value"], 2);
    EXPECT_EQ(run.line(current)["value"], 2);
    const nlohmann::json& end = run.line(total)["dump"];
    const nlohmann::json *panel = nullptr, *shownTotal = nullptr;
    for (const nlohmann::json* o : scenario::allObjects(end))
        if (scenario::component(*o, "LevelCompletePanel")) panel = o;
    ASSERT_TRUE(panel);
    for (const auto& child : (*panel)["children"])
        if (child["name"] == "TotalCash") shownTotal = &child;
    ASSERT_TRUE(shownTotal);
    const int paid =
        5000 + (*scenario::component(*panel, "LevelCompletePanel"))["fields"]["TotalFreecash"].get<int>();
    EXPECT_LT(paid, 10000);
    EXPECT_EQ(run.line(cash)["value"], paid);
    const std::string thousands = std::to_string(paid % 1000);
    EXPECT_EQ((*scenario::component(*shownTotal, "Text"))["fields"]["text"],
              std::to_string(paid / 1000) + "," + std::string(3 - thousands.size(), '0') + thousands);
    for (int line : {stars, starsPlayed, noRateUs, complete, hudOff, buttons, gameOverHidden, nextRun})
        EXPECT_TRUE(run.line(line)["ok"].get<bool>()) << "line " << line << ": " << run.line(line).dump();
}

TEST(CombatScenario, ALethalRunShowsGameOverAndTheFailPanelWithItsPayout) {
    Script s;
    s.intoLevelOne();
    // The player never fires back: the level's car rides beside and its guns wear the car down
    // in about a minute and a half.
    s.add(seconds(40));
    const int halfway = s.add({{"cmd", "dump"}, {"file", "-"}});
    s.add(seconds(80));
    const int health = s.add(fieldIs("GameplayCanvas/HealthBar", "Slider", "value", 0));
    const int over = s.add(canvasOn("GameOverCanvas", true));
    const int hud = s.add(canvasOn("GameplayCanvas", false));
    const int level = s.add(fieldIs("GameOverCanvas/Panel/CurrentLevel", "Text", "text", "1"));
    const int paid = s.add(fieldIs("GameOverCanvas/Panel/TotalCash", "Text", "text", "0"));
    s.add(seconds(1.5));
    const int buttons = s.add(shown("GameOverCanvas/Panel/Buttons"));
    const int cash = s.add(get("Currency"));
    const int stillOne = s.add(get("Currentlevel"));
    s.add(tap("GameOverCanvas/Panel/Buttons/RestartButton"));
    s.add(seconds(7.5));
    s.add(seconds(5.2));
    const int again = s.add(fieldIs("Car1(Clone)", "DamageManager", "HP", 100));
    const auto run = scenario::runGame(s.lines);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto* car = scenario::findObject(run.line(halfway)["dump"], "Car1(Clone)");
    ASSERT_TRUE(car);
    const float worn = (*scenario::component(*car, "DamageManager"))["fields"]["HP"].get<float>();
    EXPECT_LT(worn, 100.f) << "no enemy bullet reached the car";
    EXPECT_GT(worn, 0.f) << "the car went down at once, not under the guns";
    for (int line : {health, over, hud, level, paid, buttons, again})
        EXPECT_TRUE(run.line(line)["ok"].get<bool>()) << "line " << line << ": " << run.line(line).dump();
    EXPECT_EQ(run.line(cash)["value"], 0) << "no bonus cash was saved in this run";
    EXPECT_EQ(run.line(stillOne)["value"], 1);
}

const json* liveMissile(const json& dump) {
    for (const json* o : scenario::allObjects(dump))
        if (scenario::component(*o, "MoverMissile")) return o;
    return nullptr;
}

TEST(CombatScenario, AMissileFiredWithTheEnemyAheadSeeksItAndTakesItDown) {
    Script s;
    s.intoLevelOne();
    s.add(seconds(9)); // the level's car has come up beside and the missile pod has it in its sights
    const int ready = s.add({{"cmd", "dump"}, {"file", "-"}});
    // A fresh install steers by tilt, with the missile button of that layout.
    const char* button = "GameplayCanvas/FireButtons/MissileFireTilt";
    s.add(press(button));
    s.add(frames(1));
    const int flying = s.add({{"cmd", "dump"}, {"file", "-"}});
    s.add({{"cmd", "release"}, {"object", button}});
    s.add(seconds(2));
    const int after = s.add({{"cmd", "dump"}, {"file", "-"}});
    const auto run = scenario::runGame(s.lines);
    ASSERT_EQ(run.status, 0) << run.output;

    auto enemyHp = [&](int line) -> float {
        const auto* car = scenario::findObject(run.line(line)["dump"], "SimpleEnemy");
        const auto* dm = car ? scenario::component(*car, "EnemyDamageManager") : nullptr;
        return dm ? (*dm)["fields"]["HP"].get<float>() : -1e9f;
    };
    EXPECT_FLOAT_EQ(enemyHp(ready), 100.f) << "the enemy was hurt before the missile";
    const json* missile = liveMissile(run.line(flying)["dump"]);
    ASSERT_TRUE(missile) << "no missile left the pod";
    const json& target = (*scenario::component(*missile, "MoverMissile"))["fields"]["Target"];
    ASSERT_TRUE(target.is_object()) << "the missile flies without a target";
    EXPECT_EQ(target["path"], "SimpleEnemycar(Clone)/SimpleEnemy");
    EXPECT_LE(enemyHp(after), 0.f) << "the missile did not take the car down";
    EXPECT_EQ(liveMissile(run.line(after)["dump"]), nullptr) << "the missile outlived its hit";
}

} // namespace
