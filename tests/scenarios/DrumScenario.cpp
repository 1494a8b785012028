// The hazards of the road on the real game: the player's car that runs into one of the boss's
// burning drums takes it off the road and burns for two and a half seconds; the fire a death car
// brings in rides 86 ahead of the car and never reaches it, and a car that does get into it burns
// for four seconds while the fire rides on.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using nlohmann::json;

json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }
json frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json dump() { return {{"cmd", "dump"}, {"file", "-"}}; }

constexpr int kBossLevel = 2;
constexpr int kDeathCarLevel = 8; // two cars, then the death car with its fire
constexpr double kLookEvery = 0.5;
constexpr int kLooks = 120; // a minute of the run

// Into a run of `level`, steered by tilt, past the count-in.
void startRun(scenario::Session& game, int level) {
    for (const json& c : scenario::levelStart(level, 1))
        ASSERT_TRUE(game.send(c)["ok"].get<bool>()) << c;
    game.send(seconds(5.5)); // the count-in
}

// Looks for a `component` for a minute of the run: what `find` answered once it found one, or null.
json waitFor(scenario::Session& game, const char* component) {
    for (int i = 0; i < kLooks; ++i) {
        game.send(seconds(kLookEvery));
        json found = game.send({{"cmd", "find"}, {"component", component}});
        if (found.contains("ids") && !found["ids"].empty()) return found;
    }
    return nullptr;
}

// The death car's level with both guns held down to clear the way for it: `find`'s answer for the
// fire it brings, or null.
json deathCarFire(scenario::Session& game) {
    startRun(game, kDeathCarLevel);
    for (const char* gun : {"GameplayCanvas/FireButtons/FireLeft", "GameplayCanvas/FireButtons/FireRight"})
        if (!game.send({{"cmd", "press"}, {"object", gun}})["ok"].get<bool>()) return nullptr;
    return waitFor(game, "AggAndDrumWithEnemy");
}

const json* byId(const json& d, uint64_t id) {
    for (const json* o : scenario::allObjects(d))
        if ((*o)["id"].get<uint64_t>() == id) return o;
    return nullptr;
}

struct CarState {
    json position;
    bool burning;
};
std::optional<CarState> car(const json& d) {
    const json* c = scenario::findObject(d, "Car1(Clone)");
    if (!c) return std::nullopt;
    CarState s{(*c)["position"], false};
    for (const json& child : (*c)["children"])
        if (child["name"] == "BodyFire") s.burning = child["activeInHierarchy"].get<bool>();
    return s;
}

TEST(DrumScenario, RunningIntoABurningDrumSetsTheCarOnFireForTwoAndAHalfSeconds) {
    scenario::Session game;
    startRun(game, kBossLevel);
    const json found = waitFor(game, "RemoveParent"); // the boss's first drum on the road
    ASSERT_FALSE(found.is_null()) << "no drum came down the road";
    const uint64_t drum = found["ids"][0].get<uint64_t>();

    // Steer into it: the car is put where the drum rides.
    const json before = game.send(dump())["dump"];
    const json* d = byId(before, drum);
    const auto start = car(before);
    ASSERT_TRUE(d && start);
    EXPECT_FALSE(start->burning);
    const json at = {(*d)["position"][0], start->position[1], (*d)["position"][2]};
    ASSERT_TRUE(game.send({{"cmd", "place"}, {"object", "Car1(Clone)"}, {"position", at}})["ok"].get<bool>());
    game.send(frames(3));
    const json hit = game.send(dump())["dump"];
    const auto struck = car(hit);
    ASSERT_TRUE(struck);
    EXPECT_TRUE(struck->burning) << "the drum did not set the car on fire";

    game.send(seconds(0.2));
    EXPECT_EQ(byId(game.send(dump())["dump"], drum), nullptr) << "the drum stayed on the road";
    game.send(seconds(2.0)); // 2.25 s after the hit: still burning
    EXPECT_TRUE(car(game.send(dump())["dump"])->burning);
    game.send(seconds(0.4)); // 2.65 s: out
    EXPECT_FALSE(car(game.send(dump())["dump"])->burning);
    EXPECT_EQ(game.finish(), 0) << game.output();
}

const json* childNamed(const json& o, const char* name) {
    for (const json& child : o["children"])
        if (child["name"] == name) return &child;
    return nullptr;
}

TEST(DrumScenario, TheFireADeathCarBringsRidesAheadOfTheCarAndNeverReachesIt) {
    scenario::Session game;
    const json found = deathCarFire(game);
    ASSERT_FALSE(found.is_null()) << "no death car brought its fire";
    const uint64_t fire = found["ids"][0].get<uint64_t>();
    for (int i = 0; i < 6; ++i) {
        game.send(seconds(1.0));
        const json d = game.send(dump())["dump"];
        const json* agg = byId(d, fire);
        const json* c = scenario::findObject(d, "Car1(Clone)");
        ASSERT_TRUE(agg && c);
        // Within the car's length: the fire follows the object the controller holds as the player.
        EXPECT_NEAR((*agg)["position"][2].get<float>(), (*c)["position"][2].get<float>() + 86.f, 0.5f);
        const json* flames = childNamed(*c, "FireOnCar");
        ASSERT_TRUE(flames);
        EXPECT_FALSE((*flames)["activeInHierarchy"].get<bool>()) << "the fire reached the car";
    }
    EXPECT_EQ(game.finish(), 0) << game.output();
}

// The fire keeps 86 ahead of a car that drives on, so the car is put where it burns: as it touches
// the fire, flames show on the car for four seconds, and the fire rides on ahead.
TEST(DrumScenario, ACarThatGetsIntoADeathCarsFireBurnsForFourSeconds) {
    scenario::Session game;
    const json found = deathCarFire(game);
    ASSERT_FALSE(found.is_null()) << "no death car brought its fire";
    const json fire = found["positions"][0];
    const auto flamesOnCar = [&] {
        const json d = game.send(dump())["dump"];
        const json* c = scenario::findObject(d, "Car1(Clone)");
        const json* flames = c ? childNamed(*c, "FireOnCar") : nullptr;
        return flames && (*flames)["activeInHierarchy"].get<bool>();
    };
    EXPECT_FALSE(flamesOnCar());
    const json before = game.send(dump())["dump"];
    const auto start = car(before);
    ASSERT_TRUE(start);
    const json at = {fire[0], start->position[1], fire[2]};
    ASSERT_TRUE(game.send({{"cmd", "place"}, {"object", "Car1(Clone)"}, {"position", at}})["ok"].get<bool>());
    game.send(frames(3));
    EXPECT_TRUE(flamesOnCar()) << "the fire did not set flames on the car";
    const json after = game.send(dump())["dump"];
    const json* agg = scenario::findObject(after, "Agg");
    const json* c = scenario::findObject(after, "Car1(Clone)");
    ASSERT_TRUE(agg && c);
    EXPECT_NEAR((*agg)["position"][2].get<float>(), (*c)["position"][2].get<float>() + 86.f, 0.5f)
        << "the fire rides on ahead of the car";
    game.send(seconds(3.7)); // 3.75 s after the touch: still burning
    EXPECT_TRUE(flamesOnCar());
    game.send(seconds(0.5)); // 4.25 s: out
    EXPECT_FALSE(flamesOnCar());
    EXPECT_EQ(game.finish(), 0) << game.output();
}

} // namespace
