// The world around a level run, driven only by automation on the real game: the theme each level
// keeps, a long drive whose scenery and traffic stay ahead of the car and bounded, and nitro.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using scenario::allObjects;
using scenario::component;
using scenario::findObject;

json set(const char* key, int value) { return {{"cmd", "set"}, {"key", key}, {"int", value}}; }
json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }
json call(const char* type, const char* op, json args = json::array()) {
    return {{"cmd", "call"}, {"component", type}, {"op", op}, {"args", std::move(args)}};
}
json dump() { return {{"cmd", "dump"}, {"file", "-"}}; }

struct Script {
    std::vector<json> lines;
    int add(json c) {
        lines.push_back(std::move(c));
        return int(lines.size());
    }
    // Into a run of `level` (infinity when `infinite`), past the loading scene and the count-in.
    void startRun(int level, bool infinite) {
        for (auto [key, value] : {std::pair{"PrivacyPolicy", 100},
                                  {"level", level},
                                  {"Currentlevel", level},
                                  {"CutScene", 50},
                                  {"ControllerType", 0}})
            add(set(key, value));
        add({{"cmd", "frames"}, {"n", 2}});
        add(set("Infinite", infinite ? 1 : 0)); // the menu clears it when it starts
        add(call("GameManager", "LoadScene", {1, 7}));
        add(seconds(7.5));
        add(seconds(5.5)); // the count-in
    }
};

const json& dumpAt(const scenario::Run& run, int line) {
    static const json empty = json::object();
    const json& a = run.line(line);
    return a.contains("dump") ? a["dump"] : empty;
}

std::vector<const json*> named(const json& d, const std::string& prefix) {
    std::vector<const json*> out;
    for (const json* o : allObjects(d))
        if ((*o)["name"].get<std::string>().rfind(prefix, 0) == 0) out.push_back(o);
    return out;
}

float z(const json& o) { return o["position"][2].get<float>(); }
float x(const json& o) { return o["position"][0].get<float>(); }

TEST(WorldScenario, ThemesFollowTheLevel) {
    struct Case {
        int level;
        bool infinite;
        const char* theme;
        const char* piece;
    };
    for (const Case c :
         {Case{1, false, "Greenenv", "GreenCountryPiece"}, Case{2, false, "Jungle", "JunglePiece"},
          Case{3, false, "Desert", "DesertRoadPiece"}, Case{4, false, "City", "CityPiece"},
          Case{3, true, "Greenenv", "GreenCountryPiece"}}) {
        Script s;
        s.startRun(c.level, c.infinite);
        const int at = s.add(dump());
        const auto run = scenario::runGame(s.lines);
        ASSERT_EQ(run.status, 0) << run.output;
        const json& d = dumpAt(run, at);
        for (const char* theme : {"Greenenv", "Jungle", "Desert", "City"})
            EXPECT_EQ(findObject(d, theme) != nullptr, std::string(theme) == c.theme)
                << "level " << c.level << (c.infinite ? " infinity: " : ": ") << theme;
        EXPECT_FALSE(named(d, c.piece).empty()) << c.level;
    }
}

TEST(WorldScenario, TenMinuteRunKeepsSceneryAndTrafficAheadAndBounded) {
    Script s;
    s.startRun(1, false);
    // The drive is about the road, not the fight: the car gets health enough to ride out ten
    // minutes beside the level's enemy and its guns.
    s.add(call("DamageManager", "ApplyDamageToPlayer", {-1e6}));
    std::vector<int> moments;
    for (int minute = 0; minute < 10; ++minute) {
        s.add(seconds(60));
        moments.push_back(s.add(dump()));
    }
    const auto run = scenario::runGame(s.lines);
    ASSERT_EQ(run.status, 0) << run.output;
    const float lanes[] = {-5.25f, -1.75f, 1.75f, 5.25f};
    float lastCarZ = 0.f;
    int minutesDriven = 0;
    for (size_t m = 0; m < moments.size(); ++m) {
        const json& d = dumpAt(run, moments[m]);
        const json* car = nullptr;
        for (const json* o : allObjects(d))
            if (component(*o, "VX_PlayerHandler")) car = o;
        ASSERT_NE(car, nullptr) << "minute " << m + 1;
        const float carZ = z(*car);
        // Enemy fire may end the run, and enemies and traffic slow the car: it never stands still
        // for a minute while it lives.
        if (!(*component(*car, "VX_PlayerHandler"))["fields"]["gameOver"].get<bool>()) {
            EXPECT_GT(carZ - lastCarZ, 50.f) << "minute " << m + 1 << ": the car drove on";
            ++minutesDriven;
        }
        lastCarZ = carZ;

        // Scenery: at most the piece left behind, the one under the car and the next; together they
        // reach well ahead of the car.
        const auto pieces = named(d, "GreenCountryPiece");
        EXPECT_LE(pieces.size(), 3u) << "minute " << m + 1;
        float reach = -1e9f;
        for (const json* p : pieces)
            if (z(*p) <= carZ + 1.f) reach = std::max(reach, z(*p) + 930.f);
        for (const json* p : pieces)
            if (z(*p) > carZ && z(*p) <= reach + 1.f) reach = std::max(reach, z(*p) + 930.f);
        EXPECT_GE(reach, carZ + 300.f) << "minute " << m + 1;
        // The road pool: a piece under the car, the rest of the row around it.
        const auto road = named(d, "RoadPiece");
        EXPECT_TRUE(std::any_of(road.begin(), road.end(),
                                [&](const json* p) { return z(*p) <= carZ && carZ < z(*p) + 100.f; }))
            << "minute " << m + 1;
        for (const json* p : road) {
            EXPECT_GT(z(*p), carZ - 210.f) << "minute " << m + 1;
            EXPECT_LT(z(*p), carZ + 600.f) << "minute " << m + 1;
        }

        // Traffic: the pool's cars; those shown ahead of the car stand on a lane.
        int shown = 0;
        for (const json* o : allObjects(d)) {
            if (!component(*o, "VX_TrafficCar") || !(*o)["active"].get<bool>()) continue;
            ++shown;
            if (z(*o) < carZ + 20.f) continue; // passed or touched by the car
            EXPECT_TRUE(std::any_of(std::begin(lanes), std::end(lanes),
                                    [&](float lane) { return std::abs(x(*o) - lane) < 0.05f; }))
                << "minute " << m + 1 << ": " << (*o)["name"] << " at x " << x(*o);
        }
        EXPECT_LE(shown, 5);
    }
    EXPECT_GE(minutesDriven, 1);
}

TEST(WorldScenario, NitroHeldShowsTheWideViewReleasedTheNarrowOne) {
    Script s;
    s.startRun(1, false);
    const int before = s.add(dump());
    s.add({{"cmd", "press"}, {"object", "GameplayCanvas/NitroButton"}});
    s.add(seconds(1.5));
    const int held = s.add(dump());
    s.add({{"cmd", "release"}, {"object", "GameplayCanvas/NitroButton"}});
    s.add(seconds(1.5));
    const int after = s.add(dump());
    const auto run = scenario::runGame(s.lines);
    ASSERT_EQ(run.status, 0) << run.output;
    auto view = [&](int line) {
        const json* cam = findObject(dumpAt(run, line), "Main Camera");
        return cam ? (*component(*cam, "Camera"))["fields"]["fieldOfView"].get<float>() : 0.f;
    };
    auto blur = [&](int line) {
        const json* cam = findObject(dumpAt(run, line), "Main Camera");
        return cam && (*component(*cam, "MotionBlur"))["enabled"].get<bool>();
    };
    EXPECT_NEAR(view(before), 70.f, 1.f);
    EXPECT_FALSE(blur(before));
    EXPECT_NEAR(view(held), 90.f, 1.f);
    EXPECT_TRUE(blur(held));
    EXPECT_NEAR(view(after), 70.f, 1.f);
    EXPECT_FALSE(blur(after));
}

} // namespace
