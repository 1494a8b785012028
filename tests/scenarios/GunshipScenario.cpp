// The support gunship in real runs: its HELI button is there only while an enemy car is out for
// its rockets, in infinity runs as in levels, and the end of the run, won or lost from the
// gunner's view, brings back the driving view under the end panels.
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using nlohmann::json;

class GunshipRun : public scenario::SessionTest {
protected:
    // The object at a path of names from a root in a fresh dump; null when there is none.
    const json* find(const json& d, const std::string& path) {
        const json* level = &d["objects"];
        const json* found = nullptr;
        for (size_t start = 0; start <= path.size();) {
            const size_t end = std::min(path.find('/', start), path.size());
            found = nullptr;
            for (const auto& o : *level)
                if (o["name"] == path.substr(start, end - start)) found = &o;
            if (!found) return nullptr;
            level = &(*found)["children"];
            start = end + 1;
        }
        return found;
    }
    // The object's own active flag; false when there is no such object.
    bool active(const std::string& path) {
        const json d = send({{"cmd", "dump"}, {"file", "-"}})["dump"];
        const json* o = find(d, path);
        return o && (*o)["active"].get<bool>();
    }
    bool canvasOn(const std::string& path) {
        const json d = send({{"cmd", "dump"}, {"file", "-"}})["dump"];
        const json* o = find(d, path);
        const json* canvas = o ? scenario::component(*o, "Canvas") : nullptr;
        return canvas && (*canvas)["enabled"].get<bool>();
    }
    void start(int level, bool infinite = false, double countIn = 5.2) {
        for (const json& c : scenario::levelStart(level, 0, infinite))
            send(c);
        seconds(countIn);
    }
    // Waits up to `limit` seconds of game time for the HELI button.
    bool heliOffered(double limit) {
        for (double t = 0; t < limit; t += 0.5) {
            if (active("GameplayCanvas/HeliButton")) return true;
            seconds(0.5);
        }
        return active("GameplayCanvas/HeliButton");
    }
    void openGunnersView() {
        ASSERT_TRUE(heliOffered(10.0)) << "an enemy car came out";
        send({{"cmd", "tap"}, {"object", "GameplayCanvas/HeliButton"}});
        seconds(0.2);
        ASSERT_TRUE(active("GunshipRig/Gunship/HeliShooting"));
        ASSERT_FALSE(active("GameplayCanvas"));
    }
    void expectDrivingView() {
        EXPECT_FALSE(active("GunshipRig/Gunship/HeliShooting")) << "the gunner's view is closed";
        EXPECT_TRUE(active("GameplayCanvas")) << "the HUD is back for the car's camera";
        EXPECT_TRUE(active("GunshipRig/Gunship/Model")) << "the gunship is back in its airframe";
        EXPECT_FALSE(active("GameplayCanvas/HeliButton"));
    }
};

TEST_F(GunshipRun, HeliIsOfferedOnlyOnceTheRunIsOnWithAnEnemyCarOut) {
    start(1, false, 1.0); // early in the count-in, before the level's car comes
    EXPECT_FALSE(active("GameplayCanvas/HeliButton"));
    send({{"cmd", "call"}, {"component", "Helicopter_shooting"}, {"op", "HeliMode"}});
    seconds(0.1);
    EXPECT_FALSE(active("GunshipRig/Gunship/HeliShooting")) << "nothing to fire at yet";
    EXPECT_TRUE(heliOffered(10.0));
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(GunshipRun, InAnInfinityRunHeliComesWithThePursuitCars) {
    start(1, true);
    EXPECT_TRUE(heliOffered(6.0));
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(GunshipRun, AWinFromTheGunnersViewEndsInTheDrivingViewUnderTheEndPanels) {
    start(1);
    openGunnersView();
    // Rockets at the level's one car until it goes down and the level is won.
    bool won = false;
    for (int i = 0; i < 60 && !won; ++i) {
        ASSERT_TRUE(active("GunshipRig/Gunship/HeliShooting")) << "still in the gunner's view at " << i;
        send({{"cmd", "tap"},
              {"object", "GunshipRig/Gunship/HeliShooting/HeliShootingCanvas/HeliFireButton"}});
        seconds(1.0);
        won = send({{"cmd", "get"}, {"key", "Currentlevel"}}).value("value", 0) == 2;
    }
    ASSERT_TRUE(won) << "the gunship's rockets wrecked the level's car";
    seconds(0.1);
    expectDrivingView();
    seconds(8.0); // the stars, then the level-complete panel
    EXPECT_TRUE(canvasOn("LevelCompleteCanvas"));
    EXPECT_FALSE(canvasOn("GameplayCanvas"));
    EXPECT_FALSE(active("GunshipRig/Gunship/HeliShooting"));
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(GunshipRun, AWreckInTheGunnersViewEndsInTheDrivingViewUnderGameOver) {
    start(1);
    openGunnersView();
    send({{"cmd", "call"}, {"component", "VX_PlayerHandler"}, {"op", "HPZero"}});
    seconds(0.2);
    expectDrivingView();
    EXPECT_TRUE(canvasOn("GameOverCanvas"));
    EXPECT_FALSE(canvasOn("GameplayCanvas"));
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
