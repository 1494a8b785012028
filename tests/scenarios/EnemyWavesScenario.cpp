// Two level runs driven only by automation: the wave director sends the row's enemies one at a
// time on each line, the target labels count them, and destroying them (through their damage
// managers and the aircraft's health) wins the level.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using scenario::component;
using scenario::findObject;

json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }
json call(const char* type, const char* op, json args = json::array()) {
    return {{"cmd", "call"}, {"component", type}, {"op", op}, {"args", std::move(args)}};
}
json dump() { return {{"cmd", "dump"}, {"file", "-"}}; }
json find(const char* type) { return {{"cmd", "find"}, {"component", type}}; }

// What the player sees and the director holds at one moment of a run.
struct Moment {
    int dumpLine = 0, pursuersLine = 0, shipLine = 0, heliLine = 0;
};

class EnemyWaves : public ::testing::Test {
protected:
    struct Level {
        scenario::Run run;
        std::vector<Moment> moments; // after the start, then after each kill
    };

    // Plays `level`: waits for the start sequence, then destroys the car on the road ('c', a pair
    // takes two), or brings down the ship ('s') or the helicopter ('h') as an explosion does and
    // waits out its fall.
    static Level play(int level, const std::string& kills) {
        std::vector<json> s = scenario::levelStart(level, 1);
        auto add = [&](json c) {
            s.push_back(std::move(c));
            return int(s.size());
        };
        add(seconds(3.5)); // the level start's real-time wait
        Level out;
        auto moment = [&] {
            Moment m;
            m.dumpLine = add(dump());
            m.pursuersLine = add(find("MoveWithPlayerEnemyCar"));
            m.shipLine = add(find("AnimationForJahaz"));
            m.heliLine = add(find("AnimationForHeli"));
            out.moments.push_back(m);
        };
        moment();
        for (char k : kills) {
            if (k == 'c') {
                add(call("EnemyDamageManager", "ApplyDamageToEnemy", {1000}));
                add(seconds(0.5));
            } else {
                add(call(k == 's' ? "AnimationForJahaz" : "AnimationForHeli", "Destroy_heli"));
                add(seconds(5.0));
            }
            moment();
        }
        out.run = scenario::runGame(s);
        return out;
    }

    static const json& at(const Level& l, int line) {
        static const json empty = json::object();
        const json& a = l.run.line(line);
        return a.contains("dump") ? a["dump"] : empty;
    }
    static json director(const Level& l, const Moment& m) {
        const json* o = findObject(at(l, m.dumpLine), "CarCheck");
        const json* c = o ? component(*o, "CarCheck") : nullptr;
        return c ? (*c)["fields"] : json::object();
    }
    static std::string text(const Level& l, const Moment& m, const char* group, const char* label) {
        for (const json* g : scenario::allObjects(at(l, m.dumpLine)))
            if ((*g)["name"] == group)
                for (const auto& child : (*g)["children"])
                    if (child["name"] == label) return (*component(child, "Text"))["fields"]["text"];
        return "?";
    }
    static std::vector<std::string> aircraft(const Level& l, const Moment& m) {
        auto out = paths(l, m.shipLine);
        for (auto& p : paths(l, m.heliLine))
            out.push_back(p);
        return out;
    }
    static std::vector<std::string> paths(const Level& l, int line) {
        const json& a = l.run.line(line);
        return a.contains("paths") ? a["paths"].get<std::vector<std::string>>() : std::vector<std::string>{};
    }
};

TEST_F(EnemyWaves, SinglesThenTheBossThenThePairOneAtATimeUntilTheLevelIsWon) {
    // Level 10: two single cars, a boss car and a simple-car pair, no aircraft.
    const Level l = play(10, "ccccc");
    ASSERT_EQ(l.run.status, 0) << l.run.output.substr(0, 3000);
    const std::vector<std::string> roots = {"SimpleEnemycar(Clone)", "SimpleEnemycar(Clone)",
                                            "BossCar(Clone)", "DoubleSimpleEnemyCar(Clone)"};
    const std::vector<std::string> killedLabel = {"1", "1", "2", "3", "3", "5"};
    for (size_t i = 0; i < l.moments.size(); ++i) {
        SCOPED_TRACE("moment " + std::to_string(i));
        const Moment& m = l.moments[i];
        const auto sent = paths(l, m.pursuersLine);
        const size_t expected = std::min(i + 1, roots.size());
        ASSERT_EQ(sent.size(), expected);
        EXPECT_EQ(sent.back(), roots[expected - 1]);
        EXPECT_EQ(text(l, m, "EnemyCarUI", "Killed"), killedLabel[i]);
        EXPECT_EQ(text(l, m, "EnemyCarUI", "Target"), "5");
        EXPECT_TRUE(aircraft(l, m).empty());
    }
    EXPECT_EQ(director(l, l.moments[0])["TotalCars"], 5);
    EXPECT_EQ(director(l, l.moments[0])["PreviousCar"], false);
    EXPECT_EQ(director(l, l.moments[4])["doublecarscheck"], true) << "one car of the pair is still up";
    EXPECT_EQ(director(l, l.moments[4])["Wingame"], false);
    const json won = director(l, l.moments[5]);
    EXPECT_EQ(won["Wingame"], true);
    EXPECT_EQ(won["doublecarscheck"], false) << "the win resets the counters";
    const json* car = findObject(at(l, l.moments[5].dumpLine), "Car1(Clone)");
    ASSERT_TRUE(car);
    EXPECT_EQ((*component(*car, "VX_PlayerHandler"))["fields"]["EnemiesKilled"], 5);
    const json& prefs = at(l, l.moments[5].dumpLine)["prefs"];
    EXPECT_EQ(prefs.value("Currentlevel", 0), 11) << "the controller's level end took the win";
    EXPECT_EQ(prefs.value("SelectedPlayerCarIndex", 0), 0);
}

TEST_F(EnemyWaves, TheHelicopterEscapeLevelEndsThroughItsOwnWin) {
    // Level 5: one car and one helicopter; its win is the escape, which also hands over the next car.
    const Level l = play(5, "hc");
    ASSERT_EQ(l.run.status, 0) << l.run.output.substr(0, 3000);
    EXPECT_EQ(director(l, l.moments[1])["Wingame"], false);
    EXPECT_EQ(director(l, l.moments[2])["Wingame"], true);
    const json& prefs = at(l, l.moments[2].dumpLine)["prefs"];
    EXPECT_EQ(prefs.value("Currentlevel", 0), 6);
    EXPECT_EQ(prefs.value("SelectedPlayerCarIndex", 0), 1);
}

TEST_F(EnemyWaves, TheShipComesFirstThenTwoHelicoptersAndBothLinesMustFinish) {
    // Level 17: a single car, a death car, a bike and a simple-car pair; a ship and two helicopters.
    const Level l = play(17, "shhccccc");
    ASSERT_EQ(l.run.status, 0) << l.run.output.substr(0, 3000);
    const Moment& start = l.moments[0];
    EXPECT_EQ(aircraft(l, start), std::vector<std::string>{"Jahaz(Clone)/Jahaz"});
    EXPECT_EQ(text(l, start, "EnmyHeliUI", "Target"), "3");
    EXPECT_EQ(text(l, start, "EnmyHeliUI", "Killed"), "0");
    const json* shipIcon = findObject(at(l, start.dumpLine), "JahazIcon");
    const json* heliIcon = findObject(at(l, start.dumpLine), "HelicopterIcon");
    ASSERT_TRUE(shipIcon && heliIcon);
    EXPECT_EQ((*shipIcon)["active"], true);
    EXPECT_EQ((*heliIcon)["active"], false);
    EXPECT_EQ(director(l, start)["killjahaz"], true);
    EXPECT_EQ(director(l, start)["Jahazandheli"], true);

    const std::vector<std::vector<std::string>> air = {
        {"heli(Clone)/Helicopter"}, {"heli(Clone)/Helicopter"}, {}};
    const std::vector<std::string> airLabel = {"1", "2", "3"};
    for (size_t i = 0; i < air.size(); ++i) {
        SCOPED_TRACE("aircraft " + std::to_string(i + 1) + " down");
        const Moment& m = l.moments[i + 1];
        EXPECT_EQ(aircraft(l, m), air[i]);
        EXPECT_EQ(text(l, m, "EnmyHeliUI", "Killed"), airLabel[i]);
        EXPECT_EQ(paths(l, m.pursuersLine).size(), 1u) << "the car line waits for its own deaths";
    }
    EXPECT_EQ(director(l, l.moments[3])["CheckHeli"], true);
    EXPECT_EQ(director(l, l.moments[3])["Wingame"], false) << "the cars are still coming";
    const std::vector<std::string> roots = {"SimpleEnemycar(Clone)", "DeathEnemyCar(Clone)",
                                            "BikeEnemy(Clone)", "DoubleSimpleEnemyCar(Clone)"};
    EXPECT_EQ(paths(l, l.moments[6].pursuersLine), roots);
    EXPECT_EQ(director(l, l.moments[7])["Wingame"], false) << "one car of the pair is still up";
    EXPECT_EQ(director(l, l.moments[8])["Wingame"], true);
}

} // namespace
