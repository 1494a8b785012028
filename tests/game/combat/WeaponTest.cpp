/*
 * Fires launchers in a test world and checks shot spacing, magazines, spread, target lock and what
 * a projectile is given. The missile that launcher() sets is a probe whose builder writes the
 * engine time into one static list, so shots are counted and timed without searching the scene. A
 * test sets up its launcher, runs a frame, then either holds the trigger through the controller or
 * calls Shoot itself. The list outlives a test, so the fixture clears it on construction.
 */
#include "CombatFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// When the projectiles of a launcher were made.
struct Shots {
    // Static because the template's builder captures nothing and has to reach the list by name.
    static inline std::vector<float> times;
    static void clear() { times.clear(); }
};
const engine::Template kProbe{"Probe", [](engine::GameObject& root) {
                                  root.add<Damage>();
                                  // A bullet whose lifetime is left at 0 goes at once, so the
                                  // probe gets half a second in which tests can find it.
                                  root.add<MoverBullet>().Lifetime = 0.5f;
                                  Shots::times.push_back(engine::Time::time());
                              }};

class WeaponTest : public CombatTest {
protected:
    WeaponTest() { Shots::clear(); }
    WeaponLauncher& launcher() {
        auto& l = gun("Gun");
        l.Missile = kProbe;
        return l;
    }
    // The launcher must hang directly under the object that holds the controller; neither pointer
    // is checked.
    WeaponController& controllerOf(WeaponLauncher& l) {
        return *l.transform().parent()->gameObject().getComponent<WeaponController>();
    }
    // Holds the trigger: one shot attempt every frame for `s` seconds.
    void hold(WeaponController& w, double s) {
        // Measured in world time, so the number of attempts follows from the frame step. The first
        // attempt comes before any frame has run.
        const double end = world.time().time + s;
        while (world.time().time < end) {
            w.LaunchWeapon();
            world.frames(1);
        }
    }
};

TEST_F(WeaponTest, ShotsAreAtLeastTwoFireRatesApart) {
    auto& l = launcher();
    l.FireRate = 0.1f;
    l.InfinityAmmo = true;
    world.frames(1);
    hold(controllerOf(l), 2.0);
    // Two seconds at one shot per 0.2 s make ten shots, with one either way for frame rounding.
    // The lower bound also keeps the loop below from passing with nothing to compare.
    ASSERT_GE(Shots::times.size(), 9u);
    EXPECT_LE(Shots::times.size(), 11u);
    for (size_t i = 1; i < Shots::times.size(); ++i)
        EXPECT_GE(Shots::times[i] - Shots::times[i - 1], 0.2f - 1e-4f);
}

TEST_F(WeaponTest, AnEmptyMagazineReloadsForItsReloadTime) {
    auto& l = launcher();
    l.Ammo = l.AmmoMax = 3;
    l.ReloadTime = 1.f;
    world.frames(1);
    auto& w = controllerOf(l);
    // Shorter than the 1 s reload, so a fourth shot in this stretch would mean the reload was cut
    // short.
    hold(w, 0.9);
    EXPECT_EQ(Shots::times.size(), 3u) << "the magazine, then nothing";
    EXPECT_TRUE(l.Reloading);
    EXPECT_GT(l.ReloadingProcess, 0.f);
    // By now 1.2 s have passed: three shots, the 1 s reload and the next three shots all have to
    // fit in.
    hold(w, 0.3);
    EXPECT_EQ(Shots::times.size(), 6u) << "full again after the reload";
    // Shot 2 is the last of the first magazine and shot 3 the first of the second, so their gap
    // contains the whole reload.
    EXPECT_GE(Shots::times[3] - Shots::times[2], 1.f);
}

TEST_F(WeaponTest, InfinityAmmoNeverReloads) {
    auto& l = launcher();
    l.Ammo = l.AmmoMax = 2;
    l.InfinityAmmo = true;
    world.frames(1);
    hold(controllerOf(l), 1.0);
    // More than ten magazines of two rounds within a second, which a single reload pause would
    // make visible.
    EXPECT_GT(Shots::times.size(), 20u);
    EXPECT_FALSE(l.Reloading);
}

TEST_F(WeaponTest, SpreadTurnsEachProjectileByAtMostItsShareAndReplaysWithTheSeed) {
    // Seeds first, then builds a fresh gun, so two calls with one seed start from the same random
    // state.
    auto shoot = [&](uint64_t seed) {
        engine::Random::seed(seed);
        auto& l = launcher();
        l.NumBullet = 3;
        l.Spread = 5;
        world.frames(1);
        std::vector<engine::Vector3> dirs;
        // Projectiles of an earlier call may still be alive. The new ones are read as the tail of
        // the list, which relies on the search returning older objects first.
        const auto before = engine::findObjectsOfType<MoverBullet>().size();
        l.Shoot();
        auto movers = engine::findObjectsOfType<MoverBullet>();
        EXPECT_EQ(movers.size() - before, 3u);
        for (size_t i = before; i < movers.size(); ++i) {
            const auto f = movers[i]->transform().forward();
            const auto d = f / f.z; // back to forward + spread/100
            // Spread 5 moves each axis by at most 5/100 = 0.05. The forward part can shrink to
            // 0.95, so after dividing by z the limit is 0.05/0.95, about 0.0526.
            EXPECT_LE(std::abs(d.x), 0.05f / 0.95f + 1e-4f);
            EXPECT_LE(std::abs(d.y), 0.05f / 0.95f + 1e-4f);
            dirs.push_back(f);
        }
        engine::destroy(&l.transform().root().gameObject());
        return dirs;
    };
    const auto a = shoot(11), b = shoot(11), c = shoot(12);
    EXPECT_NE(a[0], a[1]) << "each projectile draws its own spread";
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(WeaponTest, ProjectileCarriesTheShootersTagsAndTheLockedTarget) {
    auto& l = launcher();
    auto& w = controllerOf(l);
    w.TargetTag = {"Enemy", "Enemy2"};
    l.IgnoreTag = {"Player"};
    auto& enemy = world.spawn("EnemyCar", {0, 0, 50}).tagged("Enemy");
    l.target = &enemy;
    world.frames(1);
    l.Shoot();
    auto* mover = engine::findObjectOfType<MoverBullet>();
    ASSERT_NE(mover, nullptr);
    auto* damage = mover->getComponent<Damage>();
    EXPECT_EQ(damage->Owner.get(), &w.gameObject()) << "the launcher's root fired it";
    // The target tags were set on the controller and the ignore tags on the launcher; the
    // projectile has to end up with both.
    EXPECT_EQ(damage->TargetTag, (std::vector<std::string>{"Enemy", "Enemy2"}));
    EXPECT_EQ(damage->IgnoreTag, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(mover->Target.get(), &enemy);
    EXPECT_EQ(mover->Owner.get(), &w.gameObject());
}

TEST_F(WeaponTest, MuzzlePointsTakeTurnsAndEachShotShowsItsFlashAndCasing) {
    auto& l = launcher();
    auto& left = world.spawn("MuzzleL", {-1, 0, 2}, &l.transform());
    auto& right = world.spawn("MuzzleR", {1, 0, 2}, &l.transform());
    l.MissileOuter = {&left.transform(), &right.transform()};
    // No wait between shots, so three Shoot calls one frame apart all fire.
    l.FireRate = 0.f;
    l.Muzzle = {"Flash", [](engine::GameObject&) {}};
    l.Shell = {"Casing", [](engine::GameObject& g) { g.add<engine::Rigidbody>().setUseGravity(false); }};
    l.MuzzleLifeTime = 0.1f;
    l.ShellLifeTime = 0.2f;
    world.frames(1);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        l.Shoot();
        // Read before the next frame, while the newest bullet still has the x of its muzzle.
        xs.push_back(engine::findObjectsOfType<MoverBullet>().back()->transform().position().x);
        world.frames(1);
    }
    // Two muzzles and three shots: the third wraps round to the left one.
    EXPECT_EQ(xs, (std::vector<float>{-1, 1, -1}));
    EXPECT_EQ(countNamed("Flash"), 3);
    EXPECT_EQ(countNamed("Casing"), 3);
    // Longer than both the 0.1 s flash and the 0.2 s casing.
    world.advance(0.3);
    EXPECT_EQ(countNamed("Flash") + countNamed("Casing"), 0) << "flashes and casings go when their life ends";
}

TEST_F(WeaponTest, ALauncherWithoutAProjectileStillSpendsItsRounds) {
    auto& l = launcher();
    l.Missile = {};
    l.Ammo = 2;
    world.frames(1);
    l.Shoot();
    // Leaves time between the shots, so that the fire rate does not hold back the second round.
    world.advance(0.1);
    l.Shoot();
    EXPECT_EQ(l.Ammo, 0);
    EXPECT_TRUE(Shots::times.empty());
}

TEST_F(WeaponTest, ForceDrivenProjectileStartsWithTheShootersVelocity) {
    auto& car = world.spawn("Car");
    auto& carBody = car.add<engine::Rigidbody>();
    carBody.setUseGravity(false);
    auto& l = gun("Launcher", &car.transform());
    l.RigidbodyProjectile = true;
    l.ForceShoot = 100;
    l.Missile = {"Rocket", [](engine::GameObject& g) {
                     g.add<engine::SphereCollider>().radius = 0.1f;
                     g.add<engine::Rigidbody>().setUseGravity(false);
                 }};
    world.frames(1);
    carBody.setVelocity({0, 0, 30});
    world.frames(2);
    l.Shoot();
    auto* rocket = engine::find("Rocket(Clone)");
    ASSERT_NE(rocket, nullptr);
    world.frames(3);
    const float vz = rocket->getComponent<engine::Rigidbody>()->velocity().z;
    // The inherited 30 alone stays below the limit, so the launch force has to show as well.
    EXPECT_GT(vz, 30.5f) << "the car's speed plus the push of the launch";
}

TEST_F(WeaponTest, ASeekerLocksOnlyATargetThatStaysInFrontLongEnough) {
    auto& l = launcher();
    l.Seeker = true;
    l.TimeToLock = 1.f;
    controllerOf(l).TargetTag = {"Enemy"};
    auto& behind = world.spawn("Behind", {0, 0, -20}).tagged("Enemy");
    auto& far = world.spawn("Far", {0, 0, 500}).tagged("Enemy");
    // Twice the lock time, so either enemy would be locked by now if it counted.
    world.advance(2);
    EXPECT_FALSE(l.target) << "one behind and one out of range";
    auto& ahead = world.spawn("Ahead", {0, 0, 40}).tagged("Enemy");
    world.advance(0.5);
    EXPECT_FALSE(l.target) << "not long enough yet";
    // 0.5 + 0.6 = 1.1 s in front, just past the 1 s lock time.
    world.advance(0.6);
    EXPECT_EQ(l.target.get(), &ahead);
    ahead.transform().setPosition({0, 0, -40});
    world.frames(1);
    EXPECT_FALSE(l.target) << "lost once it leaves the cone";
    (void)behind, (void)far;
}

TEST_F(WeaponTest, BulletsFlyAtTheirSpeedAndGoWhenTheirLifeEnds) {
    // Uses gun() directly, so the missile is the fixture's TestBullet and not the probe.
    auto& l = gun("Gun");
    world.frames(1);
    l.Shoot();
    world.frames(2);
    auto* bullet = engine::find("TestBullet(Clone)");
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->getComponent<engine::Rigidbody>()->velocity().z, 200.f, 1e-3f);
    world.advance(1.1);
    EXPECT_EQ(engine::find("TestBullet(Clone)"), nullptr);

    auto& instant = world.spawn("Instant");
    instant.add<MoverBullet>(); // Lifetime left at 0
    // The Ref turns empty when the object is destroyed, where a plain reference would dangle.
    engine::Ref<engine::GameObject> ref = &instant;
    world.frames(2);
    EXPECT_FALSE(ref) << "a bullet without a lifetime goes at once";
}

// A gun firing for a long run holds a bounded number of objects: every bullet, flash and casing
// goes when its life ends.
TEST_F(WeaponTest, ALongBurstHoldsABoundedNumberOfObjects) {
    auto& l = gun("Gun");
    l.FireRate = 0.05f;
    l.InfinityAmmo = true;
    l.Muzzle = {"Flash", [](engine::GameObject&) {}};
    l.Shell = {"Casing", [](engine::GameObject& g) { g.add<engine::Rigidbody>().setUseGravity(false); }};
    world.frames(1);
    auto& w = controllerOf(l);
    hold(w, 10);
    const size_t settled = world.objectCount();
    hold(w, 50);
    // At a shot per 0.1 s the extra 50 s make about 500 shots, so even one leftover object per
    // shot would go far beyond the slack of ten.
    EXPECT_LE(world.objectCount(), settled + 10);
    EXPECT_LT(world.objectCount(), 200u);
}

} // namespace
