/*
 * Pins down how a projectile hurts what it meets, by a direct hit through NormalDamage() and by a
 * blast through ExplosionDamage(). The fixture places a projectile, targets that add up their hurt
 * and enemy cars with hit points, and the tests call the damage methods by hand; the last test
 * lets the physics world deliver the hit instead. Which car may be hurt depends on static flags in
 * Damage and CarCheck, which outlive a projectile. Flags that a projectile reads when it starts
 * must therefore be set before it is spawned.
 */
#include "game/combat/Damage.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "game/enemies/AnimationForHeli.h"
#include "game/enemies/CarCheck.h"
#include "game/enemies/EnemyDamageManager.h"
#include "game/enemies/EnemyamageManager2.h"
#include "game/enemies/hitEffectOnHeli.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Takes both kinds of hurt a projectile sends by name and adds them up.
struct Hurt : engine::Behaviour {
    float player = 0.f, enemy = 0.f;
    // Tells a single blow of 20 from several smaller ones with the same sum.
    int hits = 0;
    void ApplyDamageToPlayer(float d) { player += d, ++hits; }
    void ApplyDamageToEnemy(float d) { enemy += d, ++hits; }
    // Registers both methods by name, without which a message sent by name would not reach them.
    static void describe(engine::Operations<Hurt>& ops) {
        ops.operation("ApplyDamageToPlayer", &Hurt::ApplyDamageToPlayer)
            .operation("ApplyDamageToEnemy", &Hurt::ApplyDamageToEnemy);
    }
};

class DamageTest : public ::testing::Test {
protected:
    TestWorld world;
    // Without gravity the bodies stay where a test puts them. The static flags would otherwise
    // carry over from the test before.
    DamageTest() {
        engine::Physics::setGravity({});
        Damage::destroyOne = false;
        Damage::Doublecardamage = false;
        CarCheck::resetShared();
    }
    // Cleared once more because tests set these flags directly, and they would still be set for
    // whatever test runs next.
    ~DamageTest() override { CarCheck::resetShared(); }

    // Kinematic, so neither a blast nor a contact moves it. The frame lets the component start,
    // and that is when it takes enemy1 from destroyOne; anything that start overwrites has to be
    // set on the returned object afterwards.
    Damage& projectile(const std::string& tag = "Bullet", engine::Vector3 at = {}) {
        auto& go = world.spawn("Projectile", at).tagged(tag);
        go.add<engine::SphereCollider>().radius = 0.1f;
        go.add<engine::Rigidbody>().setIsKinematic(true);
        auto& d = go.add<Damage>();
        world.frames(1);
        return d;
    }
    // The default place is 50 units from the projectile at the origin, so the two do not touch by
    // themselves and a hit called by hand is the sole source of hurt.
    Hurt& target(const std::string& tag, engine::Vector3 at = {0, 0, 50}) {
        auto& go = world.spawn("Target", at).tagged(tag);
        go.add<engine::BoxCollider>().size = {2, 1, 4};
        go.add<engine::Rigidbody>().setUseGravity(false);
        return go.add<Hurt>();
    }
    // Built on target(), so the car carries a Hurt next to its manager and receives messages with
    // both.
    EnemyDamageManager& enemyCar(const std::string& tag, engine::Vector3 at, float hp = 100.f) {
        auto& m = target(tag, at).gameObject().add<EnemyDamageManager>();
        m.HP = hp;
        return m;
    }
    // The reference is taken before the frame and becomes empty once the object is destroyed. When
    // this returns true the passed projectile is gone and must not be used again, so the tests
    // call it last.
    bool removed(Damage& d) {
        engine::Ref<engine::GameObject> go = &d.gameObject();
        world.frames(1);
        return !go;
    }
};

struct HitCase {
    const char* projectileTag;
    const char* targetTag;
    float player, enemy;
    bool removed;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.projectileTag << " hits " << c.targetTag; }

class HitRules : public DamageTest, public ::testing::WithParamInterface<HitCase> {};

// Calls the hit directly with the target's collider, so no contact or movement is involved and the
// tags alone decide.
TEST_P(HitRules, TheTargetsTagDecidesWhomToHurtAndSparesTheProjectilesOwnTag) {
    const auto& c = GetParam();
    auto& hurt = target(c.targetTag);
    auto& d = projectile(c.projectileTag);
    d.NormalDamage(*hurt.getComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(hurt.player, c.player);
    EXPECT_FLOAT_EQ(hurt.enemy, c.enemy);
    EXPECT_EQ(removed(d), c.removed);
}

// A hit costs 20, the damage a new projectile starts with. MissileCollider counts as the player. A
// target with the projectile's own tag, or with a tag outside the rules such as Civilian, takes
// nothing and leaves the projectile alive.
INSTANTIATE_TEST_SUITE_P(
    Tags, HitRules,
    ::testing::Values(HitCase{"Bullet", "Player", 20, 0, true}, HitCase{"Bullet", "Enemy", 0, 20, true},
                      HitCase{"Bullet", "Enemy2", 0, 20, true},
                      HitCase{"Bullet", "MissileCollider", 20, 0, true},
                      HitCase{"Bullet", "Civilian", 0, 0, false}, HitCase{"Enemy", "Enemy", 0, 0, false},
                      HitCase{"Enemy", "Player", 20, 0, true}, HitCase{"Player", "Player", 0, 0, false}));

TEST_F(DamageTest, ANewProjectileMayHurtTheSecondCarOnlyWhileTheFirstIsDown) {
    EXPECT_FALSE(projectile().enemy1);
    // Set between the two spawns, because enemy1 is taken over when a projectile starts.
    Damage::destroyOne = true;
    auto& armed = projectile();
    EXPECT_TRUE(armed.enemy1);
    EXPECT_EQ(Damage::Instance.get(), &armed) << "the last projectile to start is the shared one";
}

TEST_F(DamageTest, ExplosiveHitOnACarHurtsItTwiceAndPushesWhatIsAround) {
    auto& car = enemyCar("Enemy", {0, 0, 3});
    // An empty template is enough: the test needs just the object it spawns, found later under the
    // template's name with (Clone) added.
    car.Expolision_Effect = {"HitFlash", [](engine::GameObject&) {}};
    auto& bystander = target("Civilian", {6, 0, 0});
    auto& d = projectile();
    d.Explosive = true;
    world.frames(1);
    // The car loses 20 by the direct hit and 20 by the blast that follows, so 100 becomes 60.
    d.NormalDamage(*car.getComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(car.HP, 60.f) << "the hit by message and the explosion directly";
    auto* flash = engine::find("HitFlash(Clone)");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->transform().parent(), &car.transform()) << "the explosion's hit effect rides on the car";
    EXPECT_TRUE(Damage::Doublecardamage);
    // The push shows in the velocity once physics has run, hence the frames before the check. The
    // bystander stands at x = 6, so away from the blast means a positive x.
    world.frames(2);
    EXPECT_GT(bystander.getComponent<engine::Rigidbody>()->velocity().x, 0.1f)
        << "thrown away from the blast";
    // Its tag is not one that a blast hurts, so it is pushed without losing anything.
    EXPECT_FLOAT_EQ(bystander.enemy + bystander.player, 0.f);
}

// 20 hit points less 20 damage leaves exactly 0, which already counts as dead. The kill sets
// destroyOne, and the projectile spawned after it starts with enemy1 on.
TEST_F(DamageTest, AnExplosionThatKillsTheFirstCarArmsTheNextProjectiles) {
    auto& car = enemyCar("Enemy", {0, 0, 3}, 20.f);
    auto& d = projectile();
    d.ExplosionDamage();
    EXPECT_TRUE(car.EnemyDead);
    EXPECT_TRUE(Damage::destroyOne);
    EXPECT_TRUE(projectile().enemy1);
}

// Either damage manager, on the car's root, takes an explosion that reaches any part of the car;
// the whole-number one rounds the hurt.
struct ManagerCase {
    const char* name;
    // A function pointer lets one test body build either manager, because both are handed back as
    // their common base.
    EnemyDamageBase& (*add)(engine::GameObject&, float hp);
    float hp, hpAfter;
    bool killed;
};
void PrintTo(const ManagerCase& c, std::ostream* os) { *os << c.name; }

class EitherManager : public DamageTest, public ::testing::WithParamInterface<ManagerCase> {};

// The manager sits on the untagged root, while the tag and the collider are on the child. The
// blast reaches the child and has to find the manager further up.
TEST_P(EitherManager, AnExplosionOnAPartOfTheCarHurtsItsManager) {
    const auto& c = GetParam();
    auto& root = world.spawn("EnemyCar", {0, 0, 3});
    auto& m = c.add(root, c.hp);
    auto& part = world.spawn("Body").tagged("Enemy");
    part.transform().setParent(&root.transform(), false);
    part.add<engine::BoxCollider>().size = {2, 1, 4};
    world.frames(1);
    auto& d = projectile();
    // 19.6 separates the two managers: 100 - 19.6 leaves 80.4, while the whole-number one rounds
    // the hurt to 20 and leaves 80; cutting it off to 19 would leave 81. A car with 19 ends at
    // -0.6 and one with 20 at exactly 0, and both count as killed.
    d.setDamage(19.6f);
    d.ExplosionDamage();
    EXPECT_NEAR(m.hitPoints(), c.hpAfter, 1e-4f);
    EXPECT_EQ(m.EnemyDead, c.killed);
    EXPECT_EQ(Damage::destroyOne, c.killed);
}

EnemyDamageBase& fractional(engine::GameObject& go, float hp) {
    auto& m = go.add<EnemyDamageManager>();
    m.HP = hp;
    return m;
}
EnemyDamageBase& wholeNumber(engine::GameObject& go, float hp) {
    auto& m = go.add<EnemyamageManager2>();
    // The cast drops a fraction, so the rows for this manager use whole hit points.
    m.HP = int(hp);
    return m;
}

INSTANTIATE_TEST_SUITE_P(Variants, EitherManager,
                         ::testing::Values(ManagerCase{"Fractional", fractional, 100.f, 80.4f, false},
                                           ManagerCase{"WholeNumber", wholeNumber, 100.f, 80.f, false},
                                           ManagerCase{"FractionalKilled", fractional, 19.f, -0.6f, true},
                                           ManagerCase{"WholeNumberKilled", wholeNumber, 20.f, 0.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PairCase {
    const char* name;
    bool pairOnRoad, firstCarHurt, armed;
    float secondHp;    // after one explosion
    float damageAfter; // the projectile's damage after it
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class TwoCarRule : public DamageTest, public ::testing::WithParamInterface<PairCase> {};

// Two conditions guard the second car. While a pair is on the road and the first car is unhurt,
// the blast spares it and the projectile's damage drops to 0. Otherwise it is hurt if the
// projectile is armed: 100 - 20 = 80. An unarmed projectile spares it too, but keeps its damage of
// 20.
TEST_P(TwoCarRule, TheSecondCarTakesExplosionsOnlyOnceItMay) {
    const auto& c = GetParam();
    CarCheck::doublecarscheck = c.pairOnRoad;
    Damage::Doublecardamage = c.firstCarHurt;
    auto& second = enemyCar("Enemy2", {0, 0, 3});
    auto& d = projectile();
    // Written after the start, which has just set enemy1 from destroyOne, false here.
    d.enemy1 = c.armed;
    world.frames(1);
    d.ExplosionDamage();
    EXPECT_FLOAT_EQ(second.HP, c.secondHp);
    EXPECT_FLOAT_EQ(d.damage(), c.damageAfter);
}

INSTANTIATE_TEST_SUITE_P(Waves, TwoCarRule,
                         ::testing::Values(PairCase{"PairBeforeTheFirstCarIsHurt", true, false, true, 100, 0},
                                           PairCase{"PairAfterTheFirstCarWasHurt", true, true, true, 80, 20},
                                           PairCase{"NoPair", false, false, true, 80, 20},
                                           PairCase{"NotArmed", false, true, false, 100, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The kill has to undo both halves of the arming: the static flag, so that later projectiles start
// unarmed, and the flag this projectile took over at its start.
TEST_F(DamageTest, KillingTheSecondCarDisarmsTheProjectile) {
    Damage::destroyOne = true;
    auto& second = enemyCar("Enemy2", {0, 0, 3}, 20.f);
    auto& d = projectile();
    ASSERT_TRUE(d.enemy1);
    d.ExplosionDamage();
    EXPECT_TRUE(second.EnemyDead);
    EXPECT_FALSE(Damage::destroyOne);
    EXPECT_FALSE(d.enemy1);
}

// The car keeps its 100 hit points, yet Doublecardamage still turns true, so that flag shows that
// a blast reached the first car and not that it lost anything.
TEST_F(DamageTest, OnAShipAndHelicopterLevelExplosionsSpareTheCars) {
    CarCheck::Jahazandheli = true;
    auto& car = enemyCar("Enemy", {0, 0, 3});
    auto& d = projectile();
    d.ExplosionDamage();
    EXPECT_FLOAT_EQ(car.HP, 100.f);
    EXPECT_FLOAT_EQ(d.damage(), 0.f) << "for the rest of the projectile's life";
    EXPECT_TRUE(Damage::Doublecardamage);
}

struct AirCase {
    bool shipSent, heliSent;
    int totalHits, shipHits;
};
void PrintTo(const AirCase& c, std::ostream* os) {
    *os << (c.shipSent ? "ship sent" : "no ship") << (c.heliSent ? " helicopter sent" : " no helicopter");
}
class AirHits : public DamageTest, public ::testing::WithParamInterface<AirCase> {};

// One target stands for both kinds, since the two flags decide what is counted. A ship hit raises
// both counters and a helicopter hit just the total, so with both sent the total is 2 and the ship
// count 1. The projectile is removed even when neither was sent.
TEST_P(AirHits, AnExplosionOnAnAircraftCountsOncePerKindSentThisRun) {
    const auto& c = GetParam();
    CarCheck::killjahaz = c.shipSent;
    CarCheck::Killheli = c.heliSent;
    auto& gp = world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
    target("DisHeli", {0, 5, 5});
    auto& d = projectile();
    d.ExplosionDamage();
    EXPECT_EQ(gp.Total_Des_Heli, c.totalHits);
    EXPECT_EQ(gp.Level2HelicopterDes, c.shipHits);
    EXPECT_TRUE(removed(d));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AirHits,
                         ::testing::Values(AirCase{true, true, 2, 1}, AirCase{false, true, 1, 0},
                                           AirCase{true, false, 1, 1}, AirCase{false, false, 0, 0}));

TEST_F(DamageTest, AnExplosionOnAHelicopterBurnsOnItEmptiesItsDisplayAndDropsTheOneInPlay) {
    CarCheck::Killheli = true;
    auto& heli = world.spawn("Helicopter", {0, 5, 5});
    auto& anim = heli.add<engine::Animator>();
    auto c = std::make_shared<engine::AnimatorController>();
    // The parameter has to exist on the controller for the blast to set it and for the test to
    // read it back.
    c->parameter("Destroy", engine::ParameterType::Bool);
    c->addState("Fly");
    anim.setController(c);
    auto& h = heli.add<AnimationForHeli>();
    auto& slider = world.spawn("Health", {}, &heli.transform()).add<engine::Slider>();
    // The range is widened first so that the value of 100 fits into it.
    slider.setMaxValue(100.f);
    slider.setValue(100.f);
    h.health = &slider;
    // The part that is reached is a child of the one that flies.
    auto& model = world.spawn("Model", {0, 5, 5}, &heli.transform()).tagged("DisHeli");
    model.add<engine::BoxCollider>().size = {2, 2, 6};
    model.add<hitEffectOnHeli>().HitEffect = {"Blast", [](engine::GameObject&) {}};
    world.frames(1);
    anim.setEnabled(false); // hanging in front
    auto& d = projectile();
    d.ExplosionDamage();
    EXPECT_FLOAT_EQ(slider.value(), 0.f);
    EXPECT_TRUE(anim.enabled());
    EXPECT_TRUE(anim.getBool("Destroy"));
    // The path goes through Model, so an effect hung on the helicopter's root would not be found.
    EXPECT_NE(world.find("Helicopter/Model/Blast(Clone)"), nullptr)
        << "the blast burns on the part it reached";
}

TEST_F(DamageTest, ExplosionSparesTheIgnoredTagsAltogether) {
    auto& player = target("Player", {0, 0, 3});
    auto& other = target("Player", {0, 0, -3});
    // Replaces the ignored tag, so of two otherwise equal targets on opposite sides one is spared
    // and the other is pushed toward negative z.
    other.gameObject().setTag("Agg");
    auto& d = projectile();
    d.IgnoreTag = {"Player"};
    d.ExplosionDamage();
    world.frames(2);
    EXPECT_FLOAT_EQ(player.player, 0.f);
    EXPECT_NEAR(player.getComponent<engine::Rigidbody>()->velocity().z, 0.f, 1e-4f) << "not pushed either";
    EXPECT_LT(other.getComponent<engine::Rigidbody>()->velocity().z, -0.1f);
    EXPECT_FALSE(removed(d)) << "nothing it may hurt was there";
}

// The target has no damage manager, so its 20 can arrive only through the message sent by name.
TEST_F(DamageTest, ExplosionHurtsThePlayerByMessage) {
    auto& player = target("Player", {0, 0, 5});
    target("Player", {0, 0, 30}); // out of reach
    auto& d = projectile();
    d.ExplosionDamage();
    EXPECT_FLOAT_EQ(player.player, 20.f);
}

// A projectile fired through the physics world at 300 m/s still meets a thin car side, and never
// the car that fired it.
TEST_F(DamageTest, FastProjectileHitsThroughThePhysicsWorldAndSkipsItsOwner) {
    // The shooter's box reaches to z = 2 and the bullet starts at z = 1, inside it. Without Owner
    // the first contact would be with the shooter.
    auto& shooter = world.spawn("Shooter", {0, 0, 0}).tagged("Player");
    shooter.add<engine::Rigidbody>().setUseGravity(false);
    shooter.add<engine::BoxCollider>().size = {2, 1, 4};
    auto& shooterHurt = shooter.add<Hurt>();

    auto& car = world.spawn("EnemyCar", {0, 0, 40}).tagged("Enemy");
    car.add<engine::Rigidbody>().setUseGravity(false);
    // At 300 m/s a sixtieth of a second covers 5 m, while this side is 0.3 m thick. Continuous
    // detection on the bullet keeps it from jumping across between two steps.
    car.add<engine::BoxCollider>().size = {2, 1, 0.3f};
    auto& hurt = car.add<Hurt>();

    auto& go = world.spawn("Bullet", {0, 0, 1}).tagged("Bullet");
    go.add<engine::SphereCollider>().radius = 0.05f;
    auto& body = go.add<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setMass(0.05f);
    body.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto& d = go.add<Damage>();
    d.Owner = &shooter;
    body.setVelocity({0, 0, 300});
    engine::Ref<engine::GameObject> bullet = &go;
    // The way of about 39 m takes some 0.13 seconds, so half a second leaves ample room. A single
    // hit must be counted, although the bullet may touch the car for more than one step.
    world.advance(0.5);
    EXPECT_FLOAT_EQ(hurt.enemy, 20.f);
    EXPECT_EQ(hurt.hits, 1);
    EXPECT_EQ(shooterHurt.hits, 0);
    EXPECT_FALSE(bullet);
}

} // namespace
