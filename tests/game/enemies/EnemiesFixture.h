/*
 * Gives the enemy tests a clean start and the calls that drive a director. The constructor and
 * destructor clear the shared statics around each test. A test calls makeDirector with a row built
 * by `row` or `withAir`, then levelStarts, and afterwards the kill-report helpers, which use the
 * stored `director` and so need makeDirector first. What the director sends ends up in `sent`, in
 * order.
 */
#pragma once
// A gameplay scene cut down to the director: its labels and target groups, and templates that
// record what the director sent. The single simple car carries a pursuit component with an
// animator, so the side it was given can be read back.
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/combat/Damage.h"
#include "game/common/SharedStatics.h"
#include "game/enemies/CarCheck.h"
#include "game/enemies/MoveWithPlayerEnemyCar.h"
#include "game/shell/SavedState.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EnemiesTest : public ::testing::Test {
protected:
    TestWorld world;
    CarCheck* director = nullptr;
    engine::GameObject *carUi = nullptr, *heliUi = nullptr, *shipIcon = nullptr, *heliIcon = nullptr;
    engine::Text *carTarget = nullptr, *carKilled = nullptr, *heliTarget = nullptr, *heliKilled = nullptr;
    // Static, so the template lambdas can write to it without holding the fixture; the constructor
    // empties it for each test.
    static inline std::vector<std::string> sent;

    static engine::Template recorder(const std::string& name) {
        return {name, [name](engine::GameObject&) { sent.push_back(name); }};
    }
    // Declares the LeftAnim parameter that sideOfEachSimpleCar reads back. The one state is there
    // just to give the controller something to be in.
    static engine::AnimatorControllerPtr sideController() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->parameter("LeftAnim", engine::ParameterType::Bool);
        c->addState("Idle");
        return c;
    }

    EnemiesTest() {
        // Opened in memory before the level is stored, so the tests do not write to saved
        // preferences.
        engine::Prefs::openInMemory();
        engine::Prefs::setInt(SavedState::Currentlevel, 1);
        game::SharedStatics::resetAll();
        sent.clear();
    }
    ~EnemiesTest() override {
        game::SharedStatics::resetAll();
        // Drops loaded resources and puts the root back on the real assets, in case a test pointed
        // it elsewhere.
        engine::Resources::clear();
        engine::Resources::setRoot(HG_SOURCE_DIR "/assets");
    }

    // A director for one row, as the gameplay scene builds it, run up to its first frame.
    CarCheck& makeDirector(const LevelsInfo& row, bool start = true) {
        auto& go = world.spawn("CarCheck");
        go.setActive(false); // fields first, then it wakes as the scene builder leaves it
        auto& d = go.add<CarCheck>();
        d.LevelsInformation = {row};
        d.SimpleEnemycar = {"Simple", [](engine::GameObject& root) {
                                sent.push_back("Simple");
                                auto& anim = root.add<engine::Animator>();
                                anim.setController(sideController());
                                root.add<MoveWithPlayerEnemyCar>().MainAnimator = &anim;
                            }};
        d.BossCar = recorder("Boss");
        d.DeathEnemyCar = recorder("Death");
        d.BikeEnemy = recorder("Bike");
        d.DoubleSimpleEnemyCar = recorder("SimplePair");
        d.DoubleDeathEnemyCar = recorder("DeathPair");
        d.DoubleBikeEnemy = recorder("BikePair");
        d.Jahaz = recorder("Ship");
        d.heli = recorder("Heli");
        carUi = &world.spawn("EnemyCarUI");
        heliUi = &world.spawn("EnemyHeliUI");
        shipIcon = &world.spawn("JahazIcon");
        heliIcon = &world.spawn("HelicopterIcon");
        d.EnemyCarUI = carUi, d.EnmyHeliUI = heliUi, d.JahazIcon = shipIcon, d.HelicopterIcon = heliIcon;
        carTarget = &world.spawn("TotalCarTarget").add<engine::Text>();
        carKilled = &world.spawn("TotalCarKilled").add<engine::Text>();
        heliTarget = &world.spawn("TotalHeliTarget").add<engine::Text>();
        heliKilled = &world.spawn("TotalHeliKilled").add<engine::Text>();
        d.TotalCarTarget = carTarget, d.TotalCarKilled = carKilled;
        d.TotalHeliTarget = heliTarget, d.TotalHeliKilled = heliKilled;
        go.setActive(true);
        if (start) world.frames(1);
        // Stored after the optional first frame, so the helpers below cannot be used from inside a
        // template that runs during it.
        director = &d;
        return d;
    }

    // What a car-line kill report does: free the line and ask for the next enemy.
    void carKilledAndNextAsked() {
        CarCheck::PreviousCar = true;
        director->GenerateEnemy();
    }
    // The same two steps for the air line, which has its own flag and its own request.
    void airKilledAndNextAsked() {
        CarCheck::PreviousHeli = true;
        director->Generate_HEli();
    }
    // The level-start sequence.
    void levelStarts() {
        director->GenerateEnemy();
        director->Generate_HEli();
    }
    std::vector<bool> sideOfEachSimpleCar() {
        std::vector<bool> out;
        // The result follows the world's listing order and leaves out cars without an animator, so
        // it can be shorter than the number of cars.
        for (auto* m : world.findObjectsOfType<MoveWithPlayerEnemyCar>(true))
            if (auto* a = m->MainAnimator.get()) out.push_back(a->getBool("LeftAnim"));
        return out;
    }
};

// The counts go by position and default to zero: row(3) is three single cars, row(0, 0, 0, 0, 2)
// is two pairs of simple cars.
inline LevelsInfo row(int simple, int boss = 0, int death = 0, int bike = 0, int simplePairs = 0,
                      int deathPairs = 0, int bikePairs = 0) {
    LevelsInfo r;
    r.SimpleEnemycarNo = simple;
    r.BossCarNo = boss;
    r.DeathEnemyCarNo = death;
    r.BikeEnemyNo = bike;
    r.DoubleSimpleEnemyCarNo = simplePairs;
    r.DoubleDeathEnemyCarNo = deathPairs;
    r.BikeDualEnemy = bikePairs;
    return r;
}
// Takes the row by value and returns the changed copy, so it can wrap a call: withAir(row(2), 1,
// 0) adds one ship to two cars.
inline LevelsInfo withAir(LevelsInfo r, int ships, int helis) {
    r.JahzOrHeli = true;
    r.jahaz = ships;
    r.Heli = helis;
    return r;
}
