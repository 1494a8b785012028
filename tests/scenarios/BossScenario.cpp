// The oncoming boss in the real game: on a boss level it drives down the road at the player with
// its drums beside it and the arrow over the car pointing at it, wrecks the car it meets, and
// comes back 500 ahead in the player's lane once the player has got past it; on any other level
// it stays switched off where the scene put it.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using scenario::component;
using scenario::findObject;

json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }
json dump() { return {{"cmd", "dump"}, {"file", "-"}}; }

// Where the scene puts the boss: the spawn lane, far up the road.
constexpr float kStartX = 1.75f, kStartZ = 760.f;

struct Script {
    std::vector<json> lines;
    int add(json c) {
        lines.push_back(std::move(c));
        return int(lines.size());
    }
    // Straight into `level`, up to the end of the run's count-in.
    explicit Script(int level) : lines(scenario::levelStart(level, 1)) {
        add(seconds(5.2)); // the count-in
    }
};

// What a dump says about the boss, the player's car and the screens at one moment.
struct Moment {
    bool found = false, bossActive = false, arrowActive = false, gameOver = false, gameOverShown = false;
    float bossX = 0, bossZ = 0, carX = 0, carY = 0, carZ = 0, health = 0;
    int drums = 0, kills = 0;
    std::set<long long> drumIds;
    std::string failLevel;
};

Moment read(const scenario::Run& run, int line) {
    Moment m;
    const json& answer = run.line(line);
    if (!answer.contains("dump")) return m;
    const json& d = answer["dump"];
    const json* boss = findObject(d, "EnemyBoss");
    const json* car = findObject(d, "Car1(Clone)");
    const json* arrow = findObject(d, "TargetIndicator");
    const json* over = findObject(d, "GameOverCanvas");
    if (!boss || !car || !arrow || !over) return m;
    m.found = true;
    m.bossActive = (*boss)["active"];
    m.bossX = (*boss)["position"][0], m.bossZ = (*boss)["position"][2];
    m.health = (*component(*boss, "EnemyBoss"))["fields"]["healthFill"];
    m.carX = (*car)["position"][0], m.carY = (*car)["position"][1], m.carZ = (*car)["position"][2];
    const json& handler = (*component(*car, "VX_PlayerHandler"))["fields"];
    m.gameOver = handler["gameOver"];
    m.kills = handler["EnemiesKilled"];
    m.arrowActive = (*arrow)["activeInHierarchy"];
    m.gameOverShown = (*component(*over, "Canvas"))["enabled"];
    for (const json* o : scenario::allObjects(d))
        if ((*o)["tag"] == "BossDrum") {
            ++m.drums;
            m.drumIds.insert((*o)["id"].get<long long>());
        }
    if (const json* level = findObject(d, "CurrentLevel"))
        if (const json* text = component(*level, "Text")) m.failLevel = (*text)["fields"]["text"];
    return m;
}

TEST(BossScenario, OnABossLevelItDrivesAtThePlayerAndWrecksTheCarItMeets) {
    Script s(2);
    const int started = s.add(dump());
    s.add(seconds(2));
    const int later = s.add(dump());
    s.add(seconds(12)); // they meet head on
    const int rammed = s.add(dump());
    s.add(seconds(25)); // two more drums' time
    const int wrecked = s.add(dump());
    const auto run = scenario::runGame(s.lines);
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 3000);

    const Moment a = read(run, started), b = read(run, later), c = read(run, rammed);
    ASSERT_TRUE(a.found && b.found && c.found);
    EXPECT_TRUE(a.bossActive);
    EXPECT_GT(a.bossZ - a.carZ, 100.f) << "still far up the road when the run starts";
    EXPECT_NEAR(a.bossZ - b.bossZ, 48.f, 1.f) << "24 units a second towards the player";
    EXPECT_EQ(b.bossX, kStartX);
    EXPECT_TRUE(b.arrowActive) << "the arrow over the car points at it";
    EXPECT_GE(b.drums, 1) << "its burning drums ride beside it";
    EXPECT_FALSE(b.gameOver);

    EXPECT_TRUE(c.gameOver);
    EXPECT_TRUE(c.gameOverShown) << "the player's death, with its game-over canvas";
    EXPECT_EQ(c.failLevel, "2");
    EXPECT_EQ(c.health, 1.f);

    // The wreck stays on the road where it was rammed, and the run's end ends the drums.
    const Moment d = read(run, wrecked);
    ASSERT_TRUE(d.found);
    EXPECT_GT(d.carY, -1.f);
    EXPECT_LT(d.carY, 3.f);
    EXPECT_NEAR(d.carZ, c.carZ, 30.f);
    EXPECT_NEAR(d.bossZ, c.bossZ, 1.f) << "it no longer drives into the wreck";
    for (long long id : d.drumIds)
        EXPECT_TRUE(c.drumIds.count(id)) << "drum " << id << " was dropped after the run ended";
}

TEST(BossScenario, PassedByThePlayerItComesBackRepaired500AheadInThePlayersLane) {
    Script s(2);
    const int before = s.add(dump());
    s.add(seconds(3.3));
    // Out of its way into the far left lane, still short of it.
    s.add({{"cmd", "place"}, {"object", "Car1(Clone)"}, {"position", {-5.25, 0.2, 240}}});
    s.add(seconds(6));
    const int after = s.add(dump());
    const auto run = scenario::runGame(s.lines);
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 3000);

    const Moment a = read(run, before), b = read(run, after);
    ASSERT_TRUE(a.found && b.found);
    EXPECT_EQ(a.bossX, kStartX);
    EXPECT_FALSE(b.gameOver) << "the dodge worked";
    EXPECT_TRUE(b.bossActive);
    EXPECT_NEAR(b.bossX, b.carX, 1.5f) << "in the player's lane now";
    EXPECT_GT(b.bossZ, a.bossZ + 200.f) << "it only ever drives back down the road, except when it returns";
    EXPECT_GT(b.bossZ - b.carZ, 200.f);
    EXPECT_LE(b.bossZ - b.carZ, 500.f);
    EXPECT_EQ(b.health, 1.f);
}

TEST(BossScenario, HoldingTheGunsWrecksItBeforeItArrivesAndItComesBackRepaired) {
    Script s(2);
    const int before = s.add(dump());
    s.add({{"cmd", "press"}, {"object", "GameplayCanvas/FireButtons/FireLeft"}});
    s.add({{"cmd", "press"}, {"object", "GameplayCanvas/FireButtons/FireRight"}});
    s.add(seconds(9)); // the guns turn on it as it comes close; the car drives through the wreck
    const int after = s.add(dump());
    const auto run = scenario::runGame(s.lines);
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 3000);

    const Moment a = read(run, before), b = read(run, after);
    ASSERT_TRUE(a.found && b.found);
    EXPECT_FALSE(b.gameOverShown) << "it never rammed the car";
    EXPECT_GT(b.bossZ, a.bossZ + 200.f) << "back ahead of the car";
    EXPECT_EQ(b.health, 1.f);
    EXPECT_EQ(b.kills, 2) << "the level's pursuer and the boss";
}

TEST(BossScenario, OnAnyOtherLevelItNeverMoves) {
    Script s(3);
    s.add(seconds(32)); // the car drives past where the boss waits
    const int late = s.add(dump());
    const auto run = scenario::runGame(s.lines);
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 3000);

    const Moment m = read(run, late);
    ASSERT_TRUE(m.found);
    EXPECT_FALSE(m.bossActive);
    EXPECT_EQ(m.bossX, kStartX);
    EXPECT_EQ(m.bossZ, kStartZ);
    EXPECT_GT(m.carZ, kStartZ + 10.f) << "the car got past where it waits";
    EXPECT_EQ(m.drums, 0);
    EXPECT_FALSE(m.arrowActive);
    EXPECT_FALSE(m.gameOver);
}

} // namespace
