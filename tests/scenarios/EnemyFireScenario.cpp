// A level run driven only by time: the first pursuit car's guns stay quiet through their opening,
// then see the player's car and shoot it, and the car's health takes the hits.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using nlohmann::json;

json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }

std::optional<float> playerHp(const json& dump) {
    for (const json* o : scenario::allObjects(dump))
        if (const json* c = scenario::component(*o, "DamageManager"))
            return (*c)["fields"]["HP"].get<float>();
    return std::nullopt;
}

TEST(EnemyFire, PursuitGunsHoldFireThroughTheirOpeningThenWearThePlayerDown) {
    std::vector<json> s = scenario::levelStart(1, 1);
    const int first = int(s.size()) + 1;
    constexpr int kSamples = 40; // one every half second
    for (int i = 0; i < kSamples; ++i) {
        s.push_back({{"cmd", "find"}, {"component", "FieldOfView"}});
        s.push_back({{"cmd", "dump"}, {"file", "-"}});
        s.push_back(seconds(0.5));
    }
    const auto run = scenario::runGame(s);
    ASSERT_EQ(run.status, 0) << run.output;

    int seenAt = -1;
    std::optional<float> startHp, endHp;
    for (int i = 0; i < kSamples; ++i) {
        const json& found = run.line(first + 3 * i);
        const json& d = run.line(first + 3 * i + 1);
        ASSERT_TRUE(d.contains("dump"));
        const auto hp = playerHp(d["dump"]);
        if (!hp) continue;
        if (!startHp) startHp = hp;
        endHp = hp;
        const bool gunsOnRoad = found.contains("paths") && !found["paths"].empty();
        if (gunsOnRoad && seenAt < 0) seenAt = i;
        // Nothing can hit the car before a gun has been on the road for its quiet opening.
        if (seenAt < 0 || i < seenAt + 8) {
            EXPECT_FLOAT_EQ(*hp, *startHp) << "at sample " << i;
        }
    }
    ASSERT_GE(seenAt, 0) << "no enemy gun came";
    ASSERT_TRUE(startHp && endHp);
    EXPECT_LT(*endHp, *startHp) << "the enemy's bullets never reached the player's car";
}

} // namespace
