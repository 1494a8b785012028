// The world around a level run, driven only by automation on the real game: the theme each level
// keeps, a long drive steered round the traffic whose scenery and traffic stay ahead of the car and
// bounded, and nitro.
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using scenario::allObjects;
using scenario::component;
using scenario::findObject;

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
    // Into a run of `level` (infinity when `infinite`), past the loading scene and the count-in;
    // steering by buttons unless told otherwise.
    void startRun(int level, bool infinite, int controllerType = 0) {
        for (json& c : scenario::levelStart(level, controllerType, infinite))
            add(std::move(c));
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

// A driver who steers as a player does, by tilt: it keeps to its lane and, when a traffic car
// stands in that lane ahead or the enemy rides in it beside the car, moves to the lane that stays
// free the farthest. Traffic stands at rest on the road: a car that never steers ends up pushing
// the first van in its lane at walking pace for the rest of the run.
class LaneDriver {
public:
    explicit LaneDriver(scenario::Session& game) : game_(game) {}

    void drive(double seconds) {
        for (double t = 0; t < seconds; t += kStep)
            look();
    }

private:
    static constexpr float kLanes[] = {-5.25f, -1.75f, 1.75f, 5.25f};
    static constexpr double kStep = 0.2; // a look every twelve frames
    static constexpr float kLookAhead = 120.f;
    static constexpr float kGain = 0.25f; // full tilt 4 m off the lane, gentler as it nears
    static constexpr float kTiltForFullLock = 0.5f;

    struct Seen {
        float x, z;
    };
    std::vector<Seen> shown(const char* type) {
        const json found = game_.send({{"cmd", "find"}, {"component", type}});
        std::vector<Seen> out;
        if (!found.contains("positions")) return out;
        for (size_t i = 0; i < found["positions"].size(); ++i)
            if (found["active"][i].get<bool>())
                out.push_back({found["positions"][i][0].get<float>(), found["positions"][i][2].get<float>()});
        return out;
    }
    // How far ahead the lane is free: traffic ahead in it, or the enemy level with the car in it.
    static float freeFor(float lane, const Seen& car, const std::vector<Seen>& traffic,
                         const std::vector<Seen>& enemies) {
        float free = 1e9f;
        for (const auto& t : traffic)
            if (std::abs(t.x - lane) < 2.2f && t.z - car.z > -6.f && t.z - car.z < kLookAhead)
                free = std::min(free, t.z - car.z);
        for (const auto& e : enemies)
            if (std::abs(e.x - lane) < 2.6f && e.z - car.z > -10.f && e.z - car.z < 25.f)
                free = std::min(free, std::max(0.f, e.z - car.z));
        return free;
    }
    void look() {
        const auto cars = shown("VX_PlayerHandler");
        if (cars.empty()) return;
        const Seen car = cars.front();
        const auto traffic = shown("VX_TrafficCar");
        const auto enemies = shown("EnemyDamageManager");
        if (!onLane_) {
            onLane_ = true;
            lane_ = *std::min_element(std::begin(kLanes), std::end(kLanes), [&](float a, float b) {
                return std::abs(a - car.x) < std::abs(b - car.x);
            });
        }
        if (freeFor(lane_, car, traffic, enemies) < 1e9f) {
            float best = lane_, bestFree = -1.f;
            for (float lane : kLanes) {
                const float free = freeFor(lane, car, traffic, enemies);
                if (free > bestFree || (free == bestFree && std::abs(lane - car.x) < std::abs(best - car.x)))
                    best = lane, bestFree = free;
            }
            lane_ = best;
        }
        const float steer = std::clamp((lane_ - car.x) * kGain, -0.6f, 0.6f);
        game_.send({{"cmd", "tilt"}, {"x", steer * kTiltForFullLock}});
        game_.send(seconds(kStep));
    }

    scenario::Session& game_;
    float lane_ = 0.f;
    bool onLane_ = false; // a lane chosen
};

TEST(WorldScenario, TenMinuteRunKeepsSceneryAndTrafficAheadAndBounded) {
    scenario::Session game;
    Script start;
    start.startRun(1, false, 1);
    for (const json& line : start.lines)
        ASSERT_TRUE(game.send(line)["ok"].get<bool>()) << line;
    // The drive is about the road, not the fight: the car gets health enough to ride out ten
    // minutes beside the level's enemy and its guns.
    game.send(call("DamageManager", "ApplyDamageToPlayer", {-1e6}));
    LaneDriver driver(game);
    const float lanes[] = {-5.25f, -1.75f, 1.75f, 5.25f};
    float lastCarZ = 0.f;
    for (int minute = 1; minute <= 10; ++minute) {
        driver.drive(60);
        const json d = game.send(dump())["dump"];
        const json* car = nullptr;
        for (const json* o : allObjects(d))
            if (component(*o, "VX_PlayerHandler")) car = o;
        ASSERT_NE(car, nullptr) << "minute " << minute;
        ASSERT_FALSE((*component(*car, "VX_PlayerHandler"))["fields"]["gameOver"].get<bool>());
        const float carZ = z(*car);
        // Cruising is 95 km/h, about 1580 m a minute; the lane changes and the enemy's bumps cost
        // a little of it.
        EXPECT_GT(carZ - lastCarZ, 1000.f) << "minute " << minute << ": the car drove on";
        lastCarZ = carZ;

        // Scenery: at most the piece left behind, the one under the car and the next; together they
        // reach well ahead of the car.
        const auto pieces = named(d, "GreenCountryPiece");
        EXPECT_LE(pieces.size(), 3u) << "minute " << minute;
        float reach = -1e9f;
        for (const json* p : pieces)
            if (z(*p) <= carZ + 1.f) reach = std::max(reach, z(*p) + 930.f);
        for (const json* p : pieces)
            if (z(*p) > carZ && z(*p) <= reach + 1.f) reach = std::max(reach, z(*p) + 930.f);
        EXPECT_GE(reach, carZ + 300.f) << "minute " << minute;
        // The road pool: a piece under the car, the rest of the row around it.
        const auto road = named(d, "RoadPiece");
        EXPECT_TRUE(std::any_of(road.begin(), road.end(),
                                [&](const json* p) { return z(*p) <= carZ && carZ < z(*p) + 100.f; }))
            << "minute " << minute;
        for (const json* p : road) {
            EXPECT_GT(z(*p), carZ - 210.f) << "minute " << minute;
            EXPECT_LT(z(*p), carZ + 600.f) << "minute " << minute;
        }

        // Traffic: the pool's cars; those shown ahead of the car stand on a lane.
        int shown = 0;
        for (const json* o : allObjects(d)) {
            if (!component(*o, "VX_TrafficCar") || !(*o)["active"].get<bool>()) continue;
            ++shown;
            if (z(*o) < carZ + 20.f) continue; // passed or touched by the car
            EXPECT_TRUE(std::any_of(std::begin(lanes), std::end(lanes),
                                    [&](float lane) { return std::abs(x(*o) - lane) < 0.05f; }))
                << "minute " << minute << ": " << (*o)["name"] << " at x " << x(*o);
        }
        EXPECT_LE(shown, 5);
    }
    EXPECT_EQ(game.finish(), 0) << game.output();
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
