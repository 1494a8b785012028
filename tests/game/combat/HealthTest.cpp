/*
 * Drains the player's car with hits and checks what its death sets off. The parametrised cases
 * send hits until a shared log shows the death, then compare the hit count, the health left, the
 * slider and the order of the announcements. The single tests cover a negative hit, a death
 * without the gameplay controller, a bullet flying through the physics world, the flames, and
 * shoves that cost no health. A test that reads DamageManager::Instance builds the car and steps
 * the world first.
 */
#include "CombatFixture.h"

#include "game/combat/BusCollision.h"
#include "game/combat/CarExplosion.h"

namespace {

// Notes the order of the death's calls on the car.
struct DeathLog : engine::Behaviour {
    // Static because the car's component and the OnPlayerDied lambda both write here. It outlives
    // a case, so each case has to clear it before the first hit.
    static inline std::vector<std::string> calls;
    void OnDead() { calls.push_back("OnDead"); }
    static void describe(engine::Operations<DeathLog>& ops) { ops.operation("OnDead", &DeathLog::OnDead); }
};

// killingHit counts from 1. hpAfter may be below zero, while sliderAfter stays at the bar's lower
// end.
struct HealthCase {
    float startHp, hit;
    int killingHit;
    float hpAfter, sliderAfter;
};
void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.startHp << " hp hit by " << c.hit; }

class HealthRules : public CombatTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthRules, TheHitThatEmptiesThePoolKillsOnceAndLaterHitsChangeNothing) {
    const auto& c = GetParam();
    withGameplay();
    auto& car = playerCar(c.startHp);
    car.add<DeathLog>();
    DeathLog::calls.clear();
    VX_PlayerHandler::OnPlayerDied.subscribe([](VX_PlayerHandler&) { DeathLog::calls.push_back("HPZero"); });
    world.frames(1);
    EXPECT_FLOAT_EQ(slider->maxValue(), c.startHp);
    EXPECT_FLOAT_EQ(slider->value(), c.startHp);

    auto& health = *DamageManager::Instance;
    int hits = 0;
    // The cap ends the loop if the car never dies; the longest case needs 100 / 0.5 = 200 hits.
    while (DeathLog::calls.empty() && hits < 1000) {
        car.sendMessage("ApplyDamageToPlayer", c.hit);
        ++hits;
    }
    EXPECT_EQ(hits, c.killingHit);
    EXPECT_NEAR(health.HP, c.hpAfter, 1e-3f);
    EXPECT_FLOAT_EQ(slider->value(), c.sliderAfter);
    // The order matters: subscribers of OnPlayerDied hear of the death before OnDead runs on the
    // car.
    EXPECT_EQ(DeathLog::calls, (std::vector<std::string>{"HPZero", "OnDead"}));

    // One more hit on the dead car, by direct call this time. A log still two long shows that
    // neither announcement is repeated.
    health.ApplyDamageToPlayer(c.hit);
    EXPECT_NEAR(health.HP, c.hpAfter, 1e-3f) << "a dead car takes no more hits";
    EXPECT_EQ(DeathLog::calls.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Hits, HealthRules,
                         ::testing::Values(HealthCase{100, 20, 5, 0, 0},     // bullets and missiles
                                           HealthCase{100, 0.5f, 200, 0, 0}, // helicopter fire
                                           HealthCase{3, 20, 1, -17, 0}));   // below zero, bar empty

TEST_F(CombatTest, NegativeHitRaisesHealthPastTheStart) {
    withGameplay();
    playerCar(100);
    world.frames(1);
    // Damage is subtracted, so 100 - (-10) gives 110; the starting health is no upper limit.
    DamageManager::Instance->ApplyDamageToPlayer(-10);
    EXPECT_FLOAT_EQ(DamageManager::Instance->HP, 110);
}

TEST_F(CombatTest, WithoutAGameplayControllerTheCarStillFindsItsHandlerAndDies) {
    auto& car = playerCar(10);
    auto& effect = car.getComponent<DamageManager>()->Effect;
    effect = {"Boom", [](engine::GameObject&) {}};
    world.frames(1);
    EXPECT_EQ(DamageManager::Instance->PlayerHandler.get(), car.getComponent<VX_PlayerHandler>());
    int died = 0;
    VX_PlayerHandler::OnPlayerDied.subscribe([&](VX_PlayerHandler&) { ++died; });
    // Moved after the first frame and before the fatal hit, so z 7 proves the explosion takes the
    // car's place at death.
    car.transform().setPosition({3, 0, 7});
    DamageManager::Instance->ApplyDamageToPlayer(10);
    EXPECT_EQ(died, 1);
    auto* boom = engine::find("Boom(Clone)");
    ASSERT_NE(boom, nullptr) << "the death explosion where the car was";
    EXPECT_FLOAT_EQ(boom->transform().position().z, 7);
    // Without a parent the explosion stands on its own in the world and does not hang on the car.
    EXPECT_EQ(boom->transform().parent(), nullptr);
}

TEST_F(CombatTest, ABulletReachesThePlayersHealthThroughThePhysicsWorld) {
    withGameplay();
    playerCar(100);
    auto& l = gun("EnemyGun", nullptr, {0, 0, 30});
    l.transform().setForward({0, 0, -1});
    l.gameObject().transform().parent()->gameObject().setTag("Enemy");
    world.frames(1);
    l.Shoot();
    // Gives the bullet time to arrive. One hit costs 20, so 80 also shows that it counted once.
    world.advance(0.5);
    EXPECT_FLOAT_EQ(DamageManager::Instance->HP, 80);
    EXPECT_FLOAT_EQ(slider->value(), 80);
}

TEST_F(CombatTest, BodyFireShowsTheFlames) {
    auto& car = playerCar();
    auto& flames = world.spawn("BodyFire", {}, &car.transform());
    flames.setActive(false);
    car.getComponent<DamageManager>()->BodyFireEffect = &flames;
    car.getComponent<DamageManager>()->BodyFire();
    EXPECT_TRUE(flames.activeSelf());
}

TEST_F(CombatTest, CarExplosionAndTheBusShoveBodiesWithoutHurting) {
    auto& car = playerCar();
    world.frames(1);
    // Three units back along z, so the push sends the car towards +z.
    auto& blast = world.spawn("Blast", {0, 0, -3});
    auto& e = blast.add<CarExplosion>();
    e.expforce = 5000, e.radius = 10;
    world.frames(3);
    EXPECT_GT(car.getComponent<engine::Rigidbody>()->velocity().z, 0.1f);
    EXPECT_FLOAT_EQ(DamageManager::Instance->HP, 100);

    // 20 units aside, outside the blast's radius of 10. With gravity off, the upward speed can
    // only come from the bus's own shove.
    auto& bus = world.spawn("Bus", {20, 0, 0});
    bus.add<engine::Rigidbody>().setUseGravity(false);
    bus.add<engine::BoxCollider>().size = {3, 3, 10};
    auto& b = bus.add<BusCollision>();
    EXPECT_EQ(BusCollision::Instance.get(), &b);
    world.frames(1);
    // Emptied first, so the message found below was logged after this point.
    engine::logging::clear();
    b.PlayBusAnimation();
    world.frames(2);
    EXPECT_TRUE(engine::logging::contains("Bus Running"));
    EXPECT_GT(bus.getComponent<engine::Rigidbody>()->velocity().y, 0.f) << "thrown upward";
}

} // namespace
