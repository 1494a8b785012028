// Helicopter-line runs on the real game, steered by what the game reports: the ship and the
// helicopter fly their attacks, shrug off bullets and go down to a missile fired from the pod that
// finds them by itself, and the escape level is won by keeping the car in the searchlight.
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using scenario::component;
using scenario::findObject;

class HelicopterRun : public scenario::SessionTest {
protected:
    json dump() { return send({{"cmd", "dump"}, {"file", "-"}})["dump"]; }
    json call(const char* type, const char* op, json args = json::array()) {
        return send({{"cmd", "call"}, {"component", type}, {"op", op}, {"args", std::move(args)}});
    }
    std::vector<std::string> paths(const char* type) {
        json a = send({{"cmd", "find"}, {"component", type}});
        return a.contains("paths") ? a["paths"].get<std::vector<std::string>>() : std::vector<std::string>{};
    }
    std::vector<long long> ids(const char* type) {
        json a = send({{"cmd", "find"}, {"component", type}});
        return a.contains("ids") ? a["ids"].get<std::vector<long long>>() : std::vector<long long>{};
    }

    void startLevel(int level) {
        for (const json& c : scenario::levelStart(level, 0)) // the on-screen buttons
            send(c);
        seconds(3.2); // the level start's real-time wait: the first enemies are sent
    }

    // A root by its name, or a path of names from a root ("Jahaz(Clone)/Jahaz/Hull"); otherwise the
    // first object of that name anywhere.
    static const json* object(const json& d, const std::string& path) {
        if (path.find('/') == std::string::npos) {
            for (const auto& o : d["objects"])
                if (o["name"] == path) return &o;
            return findObject(d, path);
        }
        const json* level = &d["objects"];
        const json* found = nullptr;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            found = nullptr;
            for (const auto& o : *level)
                if (o["name"] == name) {
                    found = &o;
                    break;
                }
            if (!found) return nullptr;
            level = &(*found)["children"];
            start = end + 1;
        }
        return found;
    }
    static json fields(const json& d, const std::string& name, const std::string& type) {
        const json* o = object(d, name);
        const json* c = o ? component(*o, type) : nullptr;
        return c ? (*c)["fields"] : json::object();
    }
    static json position(const json& d, const std::string& name) {
        const json* o = object(d, name);
        return o ? (*o)["position"] : json::array({0, 0, 0});
    }
    static bool active(const json& d, const std::string& name) {
        const json* o = object(d, name);
        return o && (*o)["active"].get<bool>();
    }
    static float carZ(const json& d) { return position(d, "Car1(Clone)")[2].get<float>(); }
    // The look each theme piece's sea side shows beside the car: true for its coast.
    static std::vector<bool> seaSideBesideTheCar(const json& d) {
        std::vector<bool> out;
        const float z = carZ(d);
        for (const json* o : scenario::allObjects(d))
            if (const json* side = component(*o, "SeaSide")) {
                const float at = (*o)["position"][2].get<float>();
                for (const json& s : (*side)["fields"]["Stretches"])
                    if (at + s["from"].get<float>() <= z && z < at + s["to"].get<float>())
                        out.push_back(s["coast"].get<bool>());
            }
        return out;
    }

    // Steers the car, as a player does, onto a lane with no traffic in the next 80 units, so
    // neither the car nor its missiles run into a standing truck.
    void clearLane() {
        const json d = dump();
        const json car = position(d, "Car1(Clone)");
        const float z = car[2].get<float>();
        auto clear = [&](float lane) {
            for (const json* o : scenario::allObjects(d)) {
                if (o->value("tag", "") != "Civilian" || !(*o)["active"].get<bool>()) continue;
                const json& at = (*o)["position"];
                const float ahead = at[2].get<float>() - z;
                if (std::abs(at[0].get<float>() - lane) < 1.5f && ahead > -6.f && ahead < 80.f) return false;
            }
            return true;
        };
        for (float lane : {car[0].get<float>(), -1.75f, 1.75f, -5.25f, 5.25f})
            if (clear(lane)) {
                send({{"cmd", "place"},
                      {"object", "Car1(Clone)"},
                      {"position", {lane, car[1].get<float>(), z}}});
                return;
            }
    }

    // Taps the missile button, as a player does, until a missile leaves the pod; then lets it fly
    // on its own until `animator` plays its fall (or the missile's life is over). Answers what the
    // missiles flew at; whether they got there is for the caller to check.
    std::string missileAt(const std::string& animator) {
        clearLane();
        std::vector<long long> fired;
        for (int tries = 0; tries < 40 && fired.empty(); ++tries) {
            send({{"cmd", "press"}, {"object", "GameplayCanvas/FireButtons/MissileFireButton"}});
            send({{"cmd", "frames"}, {"n", 2}});
            send({{"cmd", "release"}, {"object", "GameplayCanvas/FireButtons/MissileFireButton"}});
            fired = ids("MoverMissile");
            if (fired.empty()) seconds(0.25); // recharging
        }
        EXPECT_FALSE(fired.empty()) << "the missile button fired nothing";
        std::string sought;
        for (int i = 0; i < 30; ++i) {
            const json d = dump();
            for (const json* o : scenario::allObjects(d))
                if (const json* mover = component(*o, "MoverMissile"))
                    if (const json& t = (*mover)["fields"]["Target"]; t.is_object())
                        sought = t.value("path", "");
            if (fields(d, animator, "Animator")["state"] == "Destroy") break;
            seconds(0.1);
        }
        return sought;
    }
};

TEST_F(HelicopterRun, TheShipAndThenTheHelicopterFlyTheirAttacksShrugOffBulletsAndFallToMissiles) {
    startLevel(29); // a ship, then a helicopter, with six cars on the road
    json d = dump();
    ASSERT_EQ(paths("AnimationForJahaz"), std::vector<std::string>{"Jahaz(Clone)/Jahaz"});
    EXPECT_GT(position(d, "Jahaz(Clone)/Jahaz/Hull")[2].get<float>() - carZ(d), 150.f)
        << "it comes in from far ahead";
    EXPECT_FALSE(active(d, "Jahaz(Clone)/Jahaz/Hull/DeckGun")) << "its gun is in for the first three seconds";
    EXPECT_EQ(seaSideBesideTheCar(d), std::vector<bool>{false}) << "its sea has not come this far yet";
    seconds(6.5);
    d = dump();
    const float ahead = position(d, "Jahaz(Clone)/Jahaz/Hull")[2].get<float>() - carZ(d);
    EXPECT_GT(ahead, 60.f);
    EXPECT_LT(ahead, 85.f) << "and keeps pace beside the road";
    EXPECT_TRUE(active(d, "Jahaz(Clone)/Jahaz/Hull/DeckGun"));
    EXPECT_EQ(seaSideBesideTheCar(d), std::vector<bool>{true}) << "the road runs along the coast";

    for (int i = 0; i < 3; ++i)
        call("AnimationForJahaz", "ApplyHealth"); // what each bullet that strikes it does
    seconds(3.0);
    d = dump();
    EXPECT_FLOAT_EQ(fields(d, "Jahaz(Clone)/Jahaz/Hull/EnemyHealth", "Slider")["value"].get<float>(), 0.f);
    EXPECT_EQ(fields(d, "Jahaz(Clone)/Jahaz", "Animator")["parameters"]["Destroy"], false)
        << "bullets never sink it";
    EXPECT_EQ(fields(d, "Jahaz(Clone)/Jahaz", "Animator")["state"], "Pace");

    EXPECT_EQ(missileAt("Jahaz(Clone)/Jahaz"), "Jahaz(Clone)/Jahaz/Hull/Decks")
        << "the missile sought the ship";
    d = dump();
    EXPECT_EQ(fields(d, "Jahaz(Clone)/Jahaz", "Animator")["state"], "Destroy");
    EXPECT_TRUE(active(d, "Jahaz(Clone)/Jahaz/Hull/Fire"));
    EXPECT_EQ(fields(d, "VX_GamePlayHandler", "VX_GamePlayHandler")["Total_Des_Heli"], 1);
    seconds(4.5); // it sinks, burning; its end sends the helicopter
    EXPECT_TRUE(paths("AnimationForJahaz").empty());
    ASSERT_EQ(paths("AnimationForHeli"), std::vector<std::string>{"heli(Clone)/Helicopter"});

    seconds(6.0); // into its first strafing run
    d = dump();
    EXPECT_TRUE(active(d, "heli(Clone)/Helicopter/Strafe"));
    EXPECT_LT(position(d, "heli(Clone)/Helicopter")[1].get<float>(), 14.f) << "low over the road";
    seconds(12.0); // past its second run: it hangs in front of the car
    d = dump();
    EXPECT_FALSE(active(d, "heli(Clone)/Helicopter/Strafe"));
    EXPECT_EQ(fields(d, "heli(Clone)/Helicopter", "Animator")["enabled"], false);
    EXPECT_EQ((*component(*object(d, "heli(Clone)/Helicopter"), "lookingToplayer"))["enabled"], true)
        << "it turns to the car";
    EXPECT_EQ(fields(d, "heli(Clone)/Helicopter", "AnimationForHeli")["OnOff"], true);
    const float health = fields(d, "Car1(Clone)", "DamageManager")["HP"].get<float>();
    EXPECT_LT(health, 100.f) << "its gunfire has reached the car";

    call("AnimationForHeli", "ApplyHealth");
    seconds(1.0);
    EXPECT_EQ(fields(dump(), "heli(Clone)/Helicopter", "Animator")["parameters"]["Destroy"], false);

    EXPECT_EQ(missileAt("heli(Clone)/Helicopter"), "heli(Clone)/Helicopter/Model")
        << "the missile sought the helicopter";
    d = dump();
    EXPECT_EQ(fields(d, "heli(Clone)/Helicopter", "Animator")["state"], "Destroy");
    EXPECT_EQ(fields(d, "heli(Clone)/Helicopter", "Animator")["enabled"], true);
    seconds(3.5);
    d = dump();
    EXPECT_TRUE(paths("AnimationForHeli").empty());
    const json director = fields(d, "CarCheck", "CarCheck");
    EXPECT_EQ(director["CheckHeli"], true) << "the helicopter line has come to its end";
    EXPECT_EQ(director["Wingame"], false) << "the cars are still coming";
    // A ship was sent in this run too, so the blast on the helicopter counts for both kinds.
    EXPECT_EQ(fields(d, "VX_GamePlayHandler", "VX_GamePlayHandler")["Total_Des_Heli"], 3);
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(HelicopterRun, TheEscapeLevelIsWonByHoldingTheLight) {
    startLevel(5);
    json d = dump();
    EXPECT_TRUE(active(d, "HelicopterLevelUI"));
    EXPECT_TRUE(active(d, "Helicopter"));
    // Steer under the light's sweep, as a player does, until the escape is over.
    bool halfWay = false;
    float held = 0.f;
    for (int i = 0; i < 150; ++i) {
        const json mark = position(d, "LightMark");
        const json car = position(d, "Car1(Clone)");
        send({{"cmd", "place"},
              {"object", "Car1(Clone)"},
              {"position", {mark[0].get<float>(), car[1].get<float>(), car[2].get<float>()}}});
        seconds(0.3);
        d = dump();
        held = fields(d, "LevelProgress", "Slider")["value"].get<float>();
        if (fields(d, "Helicopter", "Animator")["state"] != "Hover") halfWay = true;
        if (d["prefs"].value("Currentlevel", 0) == 6) break;
    }
    EXPECT_TRUE(halfWay) << "the helicopter came down half way";
    EXPECT_FLOAT_EQ(held, 1.f);
    EXPECT_EQ(d["prefs"].value("Currentlevel", 0), 6) << "the full bar won the level";
    EXPECT_EQ(d["prefs"].value("SelectedPlayerCarIndex", 0), 1) << "and handed over the next car";
    const int cash = d["prefs"].value("Currency", 0);
    seconds(3.0);
    d = dump();
    EXPECT_EQ(d["prefs"].value("Currentlevel", 0), 6) << "won once";
    EXPECT_EQ(d["prefs"].value("Currency", 0), cash);
    EXPECT_EQ(fields(d, "Helicopter", "Animator")["state"], "Away");
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(HelicopterRun, TheGunshipsViewSendsItsRocketsDownAtTheEnemyCarAndGivesBackTheWheel) {
    startLevel(3);
    seconds(7.0); // the first enemy car comes up beside the player's
    json d = dump();
    ASSERT_NE(object(d, "SimpleEnemycar(Clone)/SimpleEnemy"), nullptr);
    const json enemy = position(d, "SimpleEnemycar(Clone)/SimpleEnemy");
    const json ship = position(d, "GunshipRig/Gunship");
    EXPECT_NEAR(ship[1].get<float>(), 25.f, 0.5f) << "high over the enemy car";
    EXPECT_NEAR(ship[0].get<float>(), enemy[0].get<float>(), 1.f);
    EXPECT_NEAR(ship[2].get<float>(), enemy[2].get<float>() - 10.f, 3.f) << "and just behind it";
    EXPECT_TRUE(active(d, "GunshipRig/Gunship/Model"));
    EXPECT_FALSE(active(d, "GunshipRig/Gunship/HeliShooting"));

    send({{"cmd", "tap"}, {"object", "GameplayCanvas/HeliButton"}});
    seconds(0.2);
    d = dump();
    EXPECT_TRUE(active(d, "GunshipRig/Gunship/HeliShooting"));
    EXPECT_FALSE(active(d, "GameplayCanvas")) << "the driving controls give way to the gunner's";
    for (const char* folded : {"Model", "NavLightL", "NavLightR", "Beacon"})
        EXPECT_FALSE(active(d, std::string("GunshipRig/Gunship/") + folded))
            << folded << " is out of the view";

    const float before =
        fields(d, "SimpleEnemycar(Clone)/SimpleEnemy", "EnemyDamageManager")["HP"].get<float>();
    send({{"cmd", "tap"}, {"object", "GunshipRig/Gunship/HeliShooting/HeliShootingCanvas/HeliFireButton"}});
    send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(paths("MoveTowardMissile").size(), 1u) << "a rocket left the pod";
    seconds(1.0);
    d = dump();
    EXPECT_TRUE(paths("MoveTowardMissile").empty()) << "it got there";
    // It hurt the enemy car (or wrecked it: a wreck is taken off the road).
    if (object(d, "SimpleEnemycar(Clone)/SimpleEnemy") != nullptr) {
        EXPECT_LT(fields(d, "SimpleEnemycar(Clone)/SimpleEnemy", "EnemyDamageManager")["HP"].get<float>(),
                  before);
    }
    EXPECT_GT(fields(d, "Car1(Clone)", "DamageManager")["HP"].get<float>(), 0.f);

    send({{"cmd", "tap"}, {"object", "GunshipRig/Gunship/HeliShooting/HeliShootingCanvas/CarModeButton"}});
    seconds(0.2);
    d = dump();
    EXPECT_TRUE(active(d, "GameplayCanvas"));
    EXPECT_FALSE(active(d, "GunshipRig/Gunship/HeliShooting"));
    EXPECT_TRUE(active(d, "GunshipRig/Gunship/Model")) << "back in its airframe";
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
