// The oncoming boss: its drive, its ten hits, its ram and its return ahead of the player.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleDashboard.h"
#include "game/combat/DamageManager.h"
#include "game/common/SharedStatics.h"
#include "game/enemies/CarCheck.h"
#include "game/enemies/EnemyBoss.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/SavedState.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;

namespace {

// The run's controller with its game-over canvas, the player's car and the boss with its health
// image and two explosions, on the level given.
class BossTest : public ::testing::Test {
protected:
    TestWorld world{0.01};
    VX_GamePlayHandler* gp = nullptr;
    engine::Canvas* gameOver = nullptr;
    GameObject* car = nullptr;
    VX_PlayerHandler* handler = nullptr;
    GameObject* bossObject = nullptr;
    EnemyBoss* boss = nullptr;
    engine::Image* fill = nullptr;
    engine::BoxCollider* armour = nullptr;

    // The in-memory preferences must be open before build() stores the level. Resetting here and
    // in the destructor keeps shared statics from passing between tests in either direction.
    BossTest() {
        engine::Prefs::openInMemory();
        game::SharedStatics::resetAll();
    }
    ~BossTest() override { game::SharedStatics::resetAll(); }

    void build(int level, Vector3 carAt = {1.75f, 0.5f, 0.f}, Vector3 bossAt = {1.75f, 0.5f, 300.f},
               float speed = 25.f) {
        // Stored before the controller and the boss are spawned, since the level reaches them only
        // through the preferences.
        engine::Prefs::setInt(SavedState::Currentlevel, level);
        gp = &world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        gameOver = &world.spawn("GameOverCanvas").add<engine::Canvas>();
        // Starts off, so a test that finds it enabled knows that a death switched it on.
        gameOver->setEnabled(false);
        gp->gameoverCanvas = gameOver;

        world.spawn("Dashboard").add<engine::VehicleDashboard>(); // keeps the car's handler awake
        car = &world.spawn("Car1(Clone)", carAt).tagged("Player");
        car->add<engine::Rigidbody>().setUseGravity(false);
        car->add<engine::BoxCollider>().size = {1.8f, 1.4f, 4.4f};
        handler = &car->add<VX_PlayerHandler>();
        gp->player = car;

        // Tagged as in the scene: the car's handler stops the car on its own when it touches it.
        bossObject = &world.spawn("EnemyBoss", bossAt).tagged("Boss");
        auto& body = bossObject->add<engine::Rigidbody>();
        // Kinematic, so contacts and forces do not push it and its position comes from its own
        // script.
        body.setIsKinematic(true);
        body.setUseGravity(false);
        armour = &bossObject->add<engine::BoxCollider>();
        armour->size = {2.4f, 2.f, 5.6f};
        boss = &bossObject->add<EnemyBoss>();
        boss->speed = speed;
        auto& bar = world.spawn("BossHealth", {}, &bossObject->transform());
        fill = &bar.add<engine::Image>();
        boss->health = &bar;
        // Walks over the addresses of the two members, so each slot gets its own hidden blast
        // object.
        for (auto* slot : {&boss->Explosion1, &boss->Explosion2}) {
            auto& blast = world.spawn("Explosion", {}, &bossObject->transform());
            blast.setActive(false);
            *slot = &blast;
        }
        // Gives the new components their first frame. The test for the other levels relies on the
        // boss having switched itself off by the time build() returns.
        world.frames(1);
    }

    // A round of the player's machine gun striking the boss.
    GameObject& hit() {
        // The contact is handed straight to the boss, so a hit takes effect inside this call and
        // not in a later physics step. The round is returned so that a test can see whether it
        // gets destroyed.
        auto& round = world.spawn("PlayerBullet", bossObject->transform().position()).tagged("Bullet");
        engine::Collision touch;
        touch.collider = &round.add<engine::SphereCollider>();
        boss->onCollisionEnter(touch);
        return round;
    }
    // True only with both showing. A false result can still mean that one is on, which is why the
    // return test checks each blast separately.
    bool explosionsShown() const { return boss->Explosion1->activeSelf() && boss->Explosion2->activeSelf(); }
};

TEST_F(BossTest, OnABossLevelItDrivesDownTheRoadAtItsSpeedKeepingItsLane) {
    build(9, {1.75f, 0.5f, 0.f}, {-3.5f, 0.2f, 400.f}, 25.f);
    world.advance(2.0);
    const Vector3 p = bossObject->transform().position();
    // 400 - 25 * 2 = 350. The tolerance takes in the distance driven during the frame that build()
    // runs.
    EXPECT_NEAR(p.z, 350.f, 0.5f);
    // Compared exactly, because the drive must not touch x or y at all.
    EXPECT_EQ(p.x, -3.5f);
    EXPECT_EQ(p.y, 0.2f);
    EXPECT_TRUE(bossObject->activeSelf());
}

TEST_F(BossTest, OnEveryOtherLevelItSwitchesOffAndNeverMovesOrReturns) {
    for (int level : {1, 3, 8, 10, 20, 26, 28, 60}) {
        SCOPED_TRACE(level);
        build(level);
        EXPECT_FALSE(bossObject->activeSelf());
        // The car is 600 beyond the boss at z 300, far more than the ten that bring it back on a
        // boss level.
        car->transform().setPosition({1.75f, 0.5f, 900.f}); // far past it
        world.advance(3.0);
        EXPECT_EQ(bossObject->transform().position(), (Vector3{1.75f, 0.5f, 300.f}));
        // Still 0, so the distance was never taken; a running check would have left 300 - 900 =
        // -600.
        EXPECT_EQ(boss->CheckDistance, 0.f);
        // All levels share one world, so each round clears its objects and runs a frame before the
        // next build().
        world.destroy(bossObject);
        world.destroy(car);
        world.destroy(&gp->gameObject());
        world.destroy(&gameOver->gameObject());
        world.frames(1);
    }
}

// A tenth has no exact float value, so ten subtractions need not land on zero. The test pins down
// that the ninth hit leaves something and the tenth leaves exactly nothing.
TEST_F(BossTest, TheTenthHitInSinglePrecisionWrecksItAndTheKillCountsASecondLater) {
    build(2);
    for (int i = 1; i <= 9; ++i) {
        // The Ref turns empty once the round is destroyed, which the check after the frame looks
        // for.
        engine::Ref<GameObject> round = &hit();
        world.frames(1);
        EXPECT_FALSE(round) << "the armour stops round " << i;
    }
    EXPECT_GT(fill->fillAmount(), 0.f) << "nine tenths off still leaves it standing";
    EXPECT_TRUE(armour->enabled());
    EXPECT_FALSE(explosionsShown());

    hit();
    EXPECT_EQ(fill->fillAmount(), 0.f);
    EXPECT_FALSE(armour->enabled()) << "bullets and the player's car pass through the wreck";
    EXPECT_TRUE(explosionsShown());
    // 0.95 s and then 0.1 s more: the two checks lie just before and just after the one-second
    // mark.
    world.advance(0.95);
    EXPECT_EQ(handler->EnemiesKilled, 0);
    world.advance(0.1);
    EXPECT_EQ(handler->EnemiesKilled, 1);

    // A round already on its way when the armour went off changes nothing.
    hit();
    // Longer than the delay of a kill, so a second one started by the late round would be counted
    // by now.
    world.advance(1.5);
    EXPECT_EQ(handler->EnemiesKilled, 1);
    EXPECT_EQ(fill->fillAmount(), 0.f);
}

struct ReturnCase {
    const char* what;
    float carZ; // with the standing boss at z 100
    bool returns;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's text for the parameter
// instead of its raw bytes.
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.what; }

class BossReturn : public BossTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(BossReturn, PassedByMoreThanTenItComesBackRepaired500Ahead) {
    const auto& c = GetParam();
    // Speed 0 keeps the boss at z 100, so the distance depends on the car alone.
    build(15, {1.75f, 0.5f, 0.f}, {-3.5f, 0.f, 100.f}, 0.f);
    for (int i = 0; i < 10; ++i)
        hit();
    ASSERT_FALSE(armour->enabled());
    // Another lane and height than the boss has, so a return shows that x and y are taken from the
    // car.
    car->transform().setPosition({5.25f, 0.6f, c.carZ});
    world.frames(2);
    const Vector3 p = bossObject->transform().position();
    if (c.returns) {
        // The smallest returning case gives 110.0078125 + 500 = 610.0078125. Both values are exact
        // in float, so equality is a fair test.
        EXPECT_EQ(p, (Vector3{5.25f, 0.6f, c.carZ + 500.f})) << c.what;
        EXPECT_TRUE(armour->enabled()) << c.what;
        EXPECT_EQ(fill->fillAmount(), 1.f) << c.what;
        EXPECT_FALSE(boss->Explosion1->activeSelf()) << c.what;
        EXPECT_FALSE(boss->Explosion2->activeSelf()) << c.what;
    } else {
        EXPECT_EQ(p, (Vector3{-3.5f, 0.f, 100.f})) << c.what;
        // Boss z minus car z: 40 for a car at 60 and -10 for one at 110. Exactly -10 does not
        // bring it back; -10.0078125 does.
        EXPECT_EQ(boss->CheckDistance, 100.f - c.carZ) << c.what;
        EXPECT_FALSE(armour->enabled()) << c.what;
        EXPECT_TRUE(explosionsShown()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Rule, BossReturn,
                         ::testing::Values(ReturnCase{"still ahead", 60.f, false},
                                           ReturnCase{"level with it", 100.f, false},
                                           ReturnCase{"exactly 10 past", 110.f, false},
                                           ReturnCase{"a hair more than 10 past", 110.0078125f, true},
                                           ReturnCase{"far past", 400.f, true}));

TEST_F(BossTest, WithTheControllersFlagClearedTheFirstReturnOnlySetsIt) {
    build(21, {0.f, 0.5f, 0.f}, {0.f, 0.f, 100.f}, 0.f);
    // With the flag down, the first frame that finds the boss passed only raises it, and the
    // second does the move to 200 + 500 = 700.
    gp->level2 = false;
    car->transform().setPosition({0.f, 0.5f, 200.f});
    world.frames(1);
    EXPECT_TRUE(gp->level2);
    EXPECT_EQ(bossObject->transform().position().z, 100.f) << "the next check puts it back";
    world.frames(1);
    EXPECT_EQ(bossObject->transform().position().z, 700.f);
}

TEST_F(BossTest, DrivingIntoThePlayersCarEndsTheRunThroughTheFullDeathEvenWhenHit) {
    std::vector<VX_PlayerHandler*> died;
    VX_PlayerHandler::OnPlayerDied.subscribe([&](VX_PlayerHandler& h) { died.push_back(&h); });
    build(27, {1.75f, 0.5f, 0.f}, {1.75f, 0.5f, 30.f}, 30.f);
    // Six of ten hits leave the boss damaged but standing, so it can still ram.
    for (int i = 0; i < 6; ++i)
        hit();
    // The gap of 30 closes in about a second at speed 30. The frame limit only ends the loop if
    // the ram never comes.
    for (int i = 0; i < 300 && died.empty(); ++i)
        world.frames(1);
    ASSERT_FALSE(died.empty()) << "the boss never reached the car";
    EXPECT_TRUE(handler->gameOver);
    EXPECT_TRUE(gameOver->enabled()) << "the game-over canvas of the player's death";
    EXPECT_GT(fill->fillAmount(), 0.f);

    // The wrecked car is not killed a second time when the boss comes round again.
    gameOver->setEnabled(false);
    // Sets up the same approach again. Two seconds at speed 30 cover 60, twice the gap, so the
    // boss reaches the car once more.
    bossObject->transform().setPosition({1.75f, 0.5f, car->transform().position().z + 30.f});
    world.advance(2.0);
    EXPECT_FALSE(gameOver->enabled());
}

TEST_F(BossTest, ARunAlreadyOverIsNotEndedAgainByARam) {
    for (const char* ending : {"won", "wrecked by its health"}) {
        SCOPED_TRACE(ending);
        // Built anew for each ending, with the boss 30 ahead and closing at 30 per second.
        build(2, {1.75f, 0.5f, 0.f}, {1.75f, 0.5f, 30.f}, 30.f);
        auto& health = car->add<DamageManager>();
        world.frames(1);
        // Wrapped in a std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(ending) == "won")
            CarCheck::Wingame = true;
        else
            health.HP = 0.f;
        // Time for 60 units of travel, well past the car, so the ram has had its chance before the
        // canvas is checked.
        world.advance(2.0);
        EXPECT_FALSE(gameOver->enabled()) << "no second death, no second payout";
        world.destroy(bossObject);
        world.destroy(car);
        world.destroy(&gp->gameObject());
        world.destroy(&gameOver->gameObject());
        world.frames(1);
        // Clears the win flag, which would otherwise still be set in the second round and hide
        // what the empty health does.
        game::SharedStatics::resetAll();
    }
}

} // namespace
