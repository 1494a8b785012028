/*
 * Tests the road hazards from both ends: the drums and fires that place themselves on the road,
 * and the player's car that reacts to touching them. The drum tests give a dropper a template,
 * step the world, and find the dropped drums by their RemoveParent component to check when they
 * fall, whom they ride with and when they go. The hazard tests call the car's trigger handlers
 * directly with a tagged collider, then step time to just before and just after each limit. Shared
 * instances and flags outlive a world, so the tests that depend on them reset them.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/DamageManager.h"
#include "game/common/SharedStatics.h"
#include "game/enemies/AggAndDrumWithEnemy.h"
#include "game/enemies/CarCheck.h"
#include "game/enemies/DrumDrop.h"
#include "game/enemies/PlayerDrumCollDetect.h"
#include "game/enemies/RemoveParent.h"
#include "game/enemies/colliderwihtAgg.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::GameObject;
using engine::Vector3;

namespace {

// A drum as the boss's template holds it: a trigger tagged "BossDrum" riding with its dropper.
engine::Template drumTemplate(std::vector<double>* dropped = nullptr) {
    // `dropped` is captured as a pointer and written at each later drop, so the caller's vector
    // must live as long as drums can fall.
    return {"Drum", [dropped](GameObject& root) {
                root.setTag("BossDrum");
                // For a boss at x 2 this puts the drum at x 2 - 3 = -1, the lane the tests expect
                // it to keep.
                root.transform().setLocalPosition({-3, 0, -6}); // behind the dropper, a lane over
                root.add<engine::BoxCollider>().isTrigger = true;
                root.add<RemoveParent>();
                if (dropped) dropped->push_back(engine::World::current().time().time);
            }};
}

TEST(DrumDrop, BossThatLives26SecondsDropsAt5_15And25) {
    TestWorld world(0.05);
    std::vector<double> dropped;
    auto& boss = world.spawn("Boss", {2, 0, 100}).tagged("Boss"); // stands in for the boss car
    boss.add<DrumDrop>().Drum = drumTemplate(&dropped);
    world.advance(26.0);
    ASSERT_EQ(dropped.size(), 3u);
    // Drop i is due at 5 + 10 * i seconds. The tolerance of 0.11 allows for two frames of 0.05.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(dropped[i], 5.0 + 10.0 * double(i), 0.11) << i;
    world.destroy(&boss);
    // This runs the clock to 46 s, past the drops that would have been due at 35 and 45, so an
    // unchanged count shows that the dropping ended with the boss.
    world.advance(20.0);
    EXPECT_EQ(dropped.size(), 3u);
}

TEST(DrumDrop, DroppedDrumLeavesTheBossAndRidesLevelWithIt) {
    TestWorld world;
    auto& boss = world.spawn("Boss", {2, 0, 100});
    auto& dropper = boss.add<DrumDrop>();
    dropper.Drum = drumTemplate();
    // A second kind of dropper on the same boss, which drops when told to. The few frames run here
    // stay far short of the 5 s timer, so the one drum found comes from this component.
    auto& once = boss.add<DropDrum>();
    once.Drum = drumTemplate();
    world.frames(1);
    ASSERT_EQ(DrumDrop::Instance.get(), &dropper);
    once.DropDrumFire();
    world.frames(2);
    auto* drum = world.findObjectOfType<RemoveParent>();
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(drum->transform().parent(), nullptr);
    EXPECT_NEAR(drum->transform().position().x, -1.f, 1e-3f);
    // The boss changes both lane and distance. The drum must take over z 180 but keep x -1, so it
    // follows along the road and not across it.
    boss.transform().setPosition({5, 0, 180});
    world.frames(1);
    EXPECT_EQ(drum->transform().position(), (Vector3{-1, 0, 180}));
    drum->Destroythis();
    world.frames(1);
    EXPECT_EQ(world.findObjectOfType<RemoveParent>(), nullptr);
}

// The boss van and the head-on boss on the road at once: each drum rides with the one that
// dropped it, not with whichever started last.
TEST(DrumDrop, EachDrumRidesWithItsOwnDropper) {
    TestWorld world(0.05);
    auto& van = world.spawn("BossCar", {-5, 0, 100});
    van.add<DrumDrop>().Drum = drumTemplate();
    world.frames(1);
    auto& boss = world.spawn("EnemyBoss", {2, 0, 400});
    boss.add<DrumDrop>().Drum = drumTemplate();
    // Long enough for each dropper's first drum at 5 s and well short of the second at 15 s, even
    // with the van one frame ahead.
    world.advance(5.2);
    ASSERT_EQ(DrumDrop::Instance.get(), boss.getComponent<DrumDrop>());
    auto drums = world.findObjectsOfType<RemoveParent>();
    ASSERT_EQ(drums.size(), 2u);
    van.transform().setPosition({-5, 0, 130});
    boss.transform().setPosition({2, 0, 350});
    world.frames(1);
    std::vector<float> zs;
    for (const auto* d : drums)
        zs.push_back(d->transform().position().z);
    // Sorted so that the check does not depend on the order in which the world lists the drums.
    std::sort(zs.begin(), zs.end());
    EXPECT_EQ(zs, (std::vector<float>{130.f, 350.f}));
    // A wrecked van's drums stay where it left them.
    world.destroy(&van);
    world.frames(1);
    // With the van gone its drum must hold at 130, while the boss's drum goes on from 350 to 300.
    boss.transform().setPosition({2, 0, 300});
    world.frames(1);
    zs.clear();
    for (const auto* d : world.findObjectsOfType<RemoveParent>())
        zs.push_back(d->transform().position().z);
    std::sort(zs.begin(), zs.end());
    EXPECT_EQ(zs, (std::vector<float>{130.f, 300.f}));
}

TEST(DrumDrop, NothingMoreIsDroppedOnceTheRunIsOver) {
    struct Case {
        const char* name;
        bool won, wrecked;
    };
    for (const Case c : {Case{"level won", true, false}, Case{"car wrecked", false, true}}) {
        // Wingame is static, so the first case's win would otherwise carry over into the second.
        game::SharedStatics::resetAll();
        TestWorld world(0.05);
        std::vector<double> dropped;
        auto& car = world.spawn("Car1(Clone)").tagged("Player");
        auto& handler = car.add<VX_PlayerHandler>();
        world.spawn("Boss", {2, 0, 100}).add<DrumDrop>().Drum = drumTemplate(&dropped);
        // One drum falls at 5 s. The 30 s after the run ends cover the drops due at 15, 25 and 35,
        // and none of them may come.
        world.advance(6.0);
        ASSERT_EQ(dropped.size(), 1u) << c.name;
        CarCheck::Wingame = c.won;
        handler.gameOver = c.wrecked;
        world.advance(30.0);
        EXPECT_EQ(dropped.size(), 1u) << c.name;
    }
    game::SharedStatics::resetAll();
}

// The head-on boss cut down to its drive: down the road at the car, and back 500 ahead once the
// car is 10 past it.
struct HeadOn : engine::Behaviour {
    engine::Ref<GameObject> car;
    void update() override {
        auto p = transform().position();
        p.z -= 24.f * engine::Time::deltaTime();
        // Measured against the car, not the world, because the car moves too. They close at 24 +
        // 30 = 54 a second, so the 510 from 500 ahead to 10 past take about 9.4 s, close to the 10
        // s between drops.
        if (p.z - car->transform().position().z < -10.f) p.z = car->transform().position().z + 500.f;
        transform().setPosition(p);
    }
};
struct Forward : engine::Behaviour {
    void update() override {
        transform().setPosition(transform().position() + Vector3{0, 0, 30.f * engine::Time::deltaTime()});
    }
};

// A long boss run: the boss keeps coming, passing the car and coming back ahead, until it is
// wrecked. The drums the car has got past go, so each pass brings only the drums dropped since
// the last one and the road never gathers a pile; once the boss is gone, the car leaves the last
// ones behind.
TEST(DrumDrop, DrumsTheCarHasPassedGoSoALongRunHoldsOnlyAFew) {
    TestWorld world(0.05);
    auto& gp = world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
    auto& car = world.spawn("Car1(Clone)", {0, 0.5f, 0});
    car.add<Forward>();
    // The drums measure how far behind they are from this car; without one they stay, as the last
    // part of the next test shows.
    gp.player = &car;
    auto& boss = world.spawn("Boss", {2, 0, 500});
    boss.add<HeadOn>().car = &car;
    boss.add<DrumDrop>().Drum = drumTemplate();
    size_t most = 0;
    for (int s = 0; s < 600; ++s) { // ten minutes
        world.advance(1.0);
        const auto drums = world.findObjectsOfType<RemoveParent>();
        most = std::max(most, drums.size());
        for (const auto* d : drums)
            ASSERT_LE(car.transform().position().z - d->transform().position().z, RemoveParent::kGoneBehind)
                << "at " << s << " s";
    }
    // Shows that drums were really dropped; otherwise the distance check in the loop would have
    // passed with nothing to look at.
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 2u) << "a pass's drums at the most";
    world.destroy(&boss);
    world.advance(1.0);
    EXPECT_TRUE(world.findObjectsOfType<RemoveParent>().empty());
}

// The car stands at z 500 and the drum starts `behind` metres back, so -40 means z 540. Without a
// dropper the distance alone decides. With one, a drum 5 behind goes when its dropper jumps 500,
// so it does not reappear ahead of the car. A drum 1 behind still counts as beside the car and is
// carried along, and a move of 6 is ordinary overtaking, 5 behind becoming 1 ahead.
TEST(DrumDrop, ADrumGoesOnceTheCarHasPassedItAndItIsOutOfView) {
    struct Case {
        const char* name;
        float behind; // metres behind the car at first
        float moveBy; // how far the dropper then moves in one frame (0: no dropper)
        bool stays;
    };
    const float out = RemoveParent::kGoneBehind;
    for (const Case c :
         {Case{"ahead", -40.f, 0.f, true}, Case{"level", 0.f, 0.f, true},
          Case{"just in view", out - 1.f, 0.f, true}, Case{"out of view", out + 1.f, 0.f, false},
          Case{"passed, brought round by its dropper", 5.f, 500.f, false},
          Case{"beside the car, brought round", 1.f, 500.f, true},
          Case{"passed, overtaken by its dropper", 5.f, 6.f, true}}) {
        TestWorld world;
        auto& gp = world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        auto& car = world.spawn("Car1(Clone)", {0, 0.5f, 500});
        gp.player = &car;
        GameObject* dropper = nullptr;
        if (c.moveBy != 0.f) {
            // Placed at the drum's own z, so riding with it does not shift the drum before the
            // move being tested.
            dropper = &world.spawn("Boss", {2, 0, 500 - c.behind});
            dropper->add<DrumDrop>();
        }
        auto& drum = world.spawn("Drum", {3.5f, 0, 500 - c.behind});
        drum.add<RemoveParent>();
        // The reference turns false once the drum is destroyed, which a plain pointer could not
        // show.
        engine::Ref<GameObject> ref = &drum;
        world.frames(2);
        if (dropper) {
            ASSERT_TRUE(ref) << c.name << ": still riding before the move";
        }
        if (dropper)
            dropper->transform().setPosition(dropper->transform().position() + Vector3{0, 0, c.moveBy});
        world.frames(2);
        EXPECT_EQ(bool(ref), c.stays) << c.name;
    }
    TestWorld world; // no run, no car: nothing to be behind
    world.spawn("Drum", {3.5f, 0, -1000}).add<RemoveParent>();
    world.frames(3);
    EXPECT_EQ(world.findObjectsOfType<RemoveParent>().size(), 1u);
}

// The player's car cut down to what the hazards touch: its health with the body fire, its
// handler with the burn sound, the drum and fire detectors, and the flames on the car.
class HazardTest : public ::testing::Test {
protected:
    // Steps of 0.01 s are fine enough for checks 0.05 s to either side of a limit.
    TestWorld world{0.01};
    GameObject* car = nullptr;
    GameObject* bodyFire = nullptr;
    GameObject* flames = nullptr;
    DamageManager* health = nullptr;
    VX_PlayerHandler* handler = nullptr;
    engine::AudioSource* burn = nullptr;
    PlayerDrumCollDetect* drums = nullptr;
    colliderwihtAgg* fires = nullptr;

    HazardTest() {
        // Both instances are static and could still refer to the car of an earlier test.
        VX_PlayerHandler::Instance.reset();
        DamageManager::Instance.reset();
        car = &world.spawn("Car1(Clone)").tagged("Player");
        car->add<engine::BoxCollider>();
        handler = &car->add<VX_PlayerHandler>();
        burn = &world.spawn("BurnAudio", {}, &car->transform()).add<engine::AudioSource>();
        // Off, so that a playing sound proves the drum hit started it.
        burn->playOnAwake = false;
        handler->BurnAudio = burn;
        handler->BurnVoices = {engine::AudioClip::silence("Burn", 1.f)};
        health = &car->add<DamageManager>();
        bodyFire = &world.spawn("BodyFire", {}, &car->transform());
        // Both fires begin switched off, so finding one active means a handler lit it.
        bodyFire->setActive(false);
        health->BodyFireEffect = bodyFire;
        flames = &world.spawn("FireOnCar", {}, &car->transform());
        flames->setActive(false);
        drums = &car->add<PlayerDrumCollDetect>();
        fires = &car->add<colliderwihtAgg>();
        fires->FireOnCar = flames;
        world.frames(1);
    }
    // Makes a trigger at the origin whose tag also serves as its name. The tag is what the
    // detectors go by, so a test picks the hazard through it.
    engine::Collider& hazard(const char* tag) {
        auto& go = world.spawn(tag).tagged(tag);
        auto& box = go.add<engine::BoxCollider>();
        box.isTrigger = true;
        return box;
    }
};

TEST_F(HazardTest, DrumHitBurnsTheBodyForTwoAndAHalfSecondsLeavingHealthAlone) {
    auto& drum = hazard("BossDrum");
    // The drum is destroyed during the test, so its id is kept and looked up instead of using the
    // reference again.
    const auto drumId = drum.gameObject().id();
    drums->onTriggerEnter(drum);
    EXPECT_TRUE(bodyFire->activeSelf());
    EXPECT_TRUE(burn->isPlaying());
    EXPECT_EQ(drums->CollidingDrum.get(), &drum.gameObject());
    // The struck drum is still there at 0.05 s and gone by 0.15 s; its fire outlasts it by more
    // than two seconds.
    world.advance(0.05);
    EXPECT_NE(world.findById(drumId), nullptr);
    world.advance(0.1);
    EXPECT_EQ(world.findById(drumId), nullptr);
    world.advance(2.3); // 2.45 s
    EXPECT_TRUE(bodyFire->activeSelf());
    world.advance(0.1);
    EXPECT_FALSE(bodyFire->activeSelf());
    EXPECT_FLOAT_EQ(health->HP, 100.f);
}

TEST_F(HazardTest, TwoDrumsASecondApartSwitchTheFireOffAtTheFirstOnesEnd) {
    drums->onTriggerEnter(hazard("BossDrum"));
    world.advance(1.0);
    drums->onTriggerEnter(hazard("BossDrum"));
    // The second hit at 1.0 s does not extend the burning: the fire is on at 2.45 s and off at
    // 2.55 s, as for a single drum.
    world.advance(1.45); // 2.45 s after the first
    EXPECT_TRUE(bodyFire->activeSelf());
    world.advance(0.1);
    EXPECT_FALSE(bodyFire->activeSelf());
    // The clock reaches 3.55 s here, and the second drum's own end falls at 1.0 + 2.5 = 3.5 s.
    world.advance(1.0); // past the second one's end: still off
    EXPECT_FALSE(bodyFire->activeSelf());
}

// Sits on the fire object and keeps the amounts sent to it, which shows that the message goes to
// the fire and not to the car.
struct FireRecorder : engine::Behaviour {
    std::vector<float> got;
    void ApplyDamageToPlayer(float d) { got.push_back(d); }
    // Messages find their method by name, so the method has to be registered under the name that
    // is sent.
    static void describe(engine::Operations<FireRecorder>& ops) {
        ops.operation("ApplyDamageToPlayer", &FireRecorder::ApplyDamageToPlayer);
    }
};

TEST_F(HazardTest, FireSetsFlamesOnTheCarForFourSecondsAndTellsTheFire) {
    auto& fire = hazard("Agg");
    auto& recorder = fire.gameObject().add<FireRecorder>();
    fires->onTriggerEnter(fire);
    EXPECT_TRUE(flames->activeSelf());
    EXPECT_EQ(recorder.got, std::vector<float>{10.f});
    // 3.95 s and then 4.05 s, either side of the four seconds.
    world.advance(3.95);
    EXPECT_TRUE(flames->activeSelf());
    world.advance(0.1);
    EXPECT_FALSE(flames->activeSelf());
}

TEST_F(HazardTest, OtherTagsDoNothing) {
    for (const char* tag : {"Enemy", "Civilian", "Boss"}) {
        auto& other = hazard(tag);
        drums->onTriggerEnter(other);
        fires->onTriggerEnter(other);
    }
    // Longer than a struck drum lasts, so a delayed effect would have shown by now.
    world.advance(0.2);
    EXPECT_FALSE(bodyFire->activeSelf());
    EXPECT_FALSE(flames->activeSelf());
    EXPECT_FALSE(burn->isPlaying());
    EXPECT_EQ(drums->CollidingDrum.get(), nullptr);
}

TEST(AggAndDrumWithEnemy, FireRides86AheadOfThePlayerKeepingItsPlaceAcross) {
    TestWorld world;
    auto& gp = world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
    auto& car = world.spawn("Car1(Clone)", {1.75f, 0.5f, 40});
    gp.player = &car;
    auto& enemy = world.spawn("EnemyCar", {-5, 0, 300});
    auto& fire = world.spawn("Agg", {}, &enemy.transform());
    // Across the road this gives x -5 + 2 = -3, which the fire must keep for good. Its distance
    // along the road is replaced by the player's: 40 + 86 = 126.
    fire.transform().setLocalPosition({2, 0.2f, 10}); // carried on the enemy, a little to its right
    fire.add<AggAndDrumWithEnemy>();
    world.frames(1);
    EXPECT_EQ(fire.transform().parent(), nullptr);
    EXPECT_EQ(fire.transform().position(), (Vector3{-3, 0.2f, 126}));
    for (float z : {100.f, 1000.f, 5432.f}) {
        car.transform().setPosition({-4, 0.5f, z});
        // Car and enemy both change lanes here, yet x stays at -3; only the car's z still moves
        // the fire, from 100 to 186 in the first round.
        enemy.transform().setPosition({5, 0, z + 20});
        world.frames(1);
        EXPECT_EQ(fire.transform().position(), (Vector3{-3, 0.2f, z + 86})) << z;
    }
}

} // namespace
