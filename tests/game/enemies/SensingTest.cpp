/*
 * Places target colliders, guns with eyes and bullets in a small world, steps it frame by frame
 * and checks what the enemy code did with them. A gun is judged by three traces: the times its
 * launcher adds to the shared shots list, whether its firing sound is enabled, and how far its
 * mount has turned from +z. The fixture empties that list and resets the game's shared statics
 * before each test, since both outlive a single test. The later tests time the flares, then follow
 * a bullet through its life and through the hit zones on the player's car.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/DamageManager.h"
#include "game/combat/WeaponLauncher.h"
#include "game/common/Layers.h"
#include "game/common/SharedStatics.h"
#include "game/enemies/BulletMoveToPlayer.h"
#include "game/enemies/EnemyShootingController.h"
#include "game/enemies/FieldOfView.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kCarLayer = game::layers::kPlayerCar;
constexpr int kWallLayer = 12;
// This layer is in neither the target mask nor the obstacle mask that gun() sets, so a box on it
// can stand in the line of sight without blocking it.
constexpr int kSceneryLayer = 13;

// Notes the game time of every shot a launcher lets out.
std::vector<float> shots;
const engine::Template kShotRecorder{"Shot", [](engine::GameObject& root) {
                                         shots.push_back(engine::Time::time());
                                         // The shot is removed as soon as its time is noted, so no
                                         // missile flies on into the colliders under test.
                                         engine::destroy(root);
                                     }};

// Base of the tests here: it owns the world and a controller whose windscreen object starts
// hidden, and it offers helpers to place a box and to build a gun.
class SensingTest : public ::testing::Test {
protected:
    TestWorld world;
    VX_GamePlayHandler* gp = nullptr;
    engine::GameObject* glass = nullptr;

    SensingTest() {
        engine::Prefs::openInMemory();
        // The statics are reset before the controller is spawned, so whatever it registers belongs
        // to this test.
        game::SharedStatics::resetAll();
        // Without gravity nothing that has a body sinks out of the gun's plane while frames run.
        engine::Physics::setGravity({});
        shots.clear();
        gp = &world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        glass = &world.spawn("GlassBroken");
        // The broken glass starts inactive, so finding it active later proves that the eyes
        // switched it on.
        glass->setActive(false);
        gp->GlassBrokenAnimation = glass;
    }
    ~SensingTest() override { game::SharedStatics::resetAll(); }

    engine::GameObject& box(const std::string& name, engine::Vector3 at, int layer, engine::Vector3 size) {
        auto& go = world.spawn(name, at);
        go.setLayer(layer);
        go.add<engine::BoxCollider>().size = size;
        return go;
    }

    // A gun at the origin facing +z: its eyes, and a launcher that records its shots.
    template <class Eyes> Eyes& gun(float radius, float angle, bool unlock) {
        // The eyes sit on the mount and the launcher on a child of it. Turning the mount therefore
        // turns the barrel too, and the barrel can be switched off while the eyes keep scanning.
        auto& mount = world.spawn("GunSight");
        auto& barrel = world.spawn("Gun", {}, &mount.transform());
        auto& report = barrel.add<engine::AudioSource>();
        // The source starts disabled, so an enabled source later is evidence of firing and not of
        // the setup.
        report.setEnabled(false);
        auto& launcher = barrel.add<WeaponLauncher>();
        launcher.Missile = kShotRecorder;
        launcher.InfinityAmmo = true;
        launcher.FireRate = 0.25f;
        launcher.ad = &report;
        auto& eyes = mount.add<Eyes>();
        eyes.viewRadius = radius, eyes.viewAngle = angle, eyes.unlock = unlock;
        // Targets and obstacles use separate masks: the car's layer can be seen, the wall's layer
        // blocks the view.
        eyes.targetMask = game::layers::mask(kCarLayer);
        eyes.ObstacleMask = game::layers::mask(kWallLayer);
        eyes.AiGun = &barrel;
        return eyes;
    }

    // Answers false, without touching the source, while the eyes hold no launcher or the launcher
    // has no source.
    static bool sound(const ViewCone& eyes) { return eyes.WL && eyes.WL->ad && eyes.WL->ad->enabled(); }
};

// Turns a bearing in degrees, measured from +z towards +x, into a point on the ground plane; the
// factor converts degrees to radians. For example, 30 degrees at distance 10 gives about (5, 0,
// 8.66), and 0 degrees gives (0, 0, 10).
engine::Vector3 flat(float degrees, float distance) {
    const float a = degrees * 0.017453292f;
    return {std::sin(a) * distance, 0.f, std::cos(a) * distance};
}

struct SightCase {
    const char* what;
    float targetDegrees, targetDistance;
    // With a target at 30 degrees, a value of 1 makes a half opening of 31, so the target is
    // inside; 0 puts it on the edge and -1 leaves it one degree outside.
    float halfAngleMinusTarget; // the cone's half opening less the target's angle
    int wallLayer;              // -1: no wall
    bool seen;
};
void PrintTo(const SightCase& c, std::ostream* os) { testing_support::printCaseName(c.what, os); }

class Sight : public SensingTest, public ::testing::WithParamInterface<SightCase> {};

// Seeing is checked through its results: a seen target must bring shots, sound and a turn towards
// it, and an unseen one must bring none of the three.
TEST_P(Sight, ConeAndLineOfSightDecideWhetherTheGunTurnsAndFires) {
    const auto& c = GetParam();
    const engine::Vector3 at = flat(c.targetDegrees, c.targetDistance);
    box("Car", at, kCarLayer, {1, 1, 1});
    // The wall stands halfway along the line to the car and is 6 wide, so the sight line crosses
    // it. For a car at (5, 0, 8.66) its centre is at (2.5, 0, 4.33).
    if (c.wallLayer >= 0) box("Wall", at * 0.5f, c.wallLayer, {6, 6, 0.5f});
    // The half angle is set from the very angle the scan measures, so "exactly on the edge" is exact.
    const float measured = engine::angle(engine::Vector3::forward(), at.normalized());
    // viewAngle is the full opening of the cone, hence the doubling: a target at 30 degrees with a
    // margin of 1 gets a cone of 62 degrees.
    auto& eyes = gun<FieldOfView3>(30.f, 2.f * (measured + c.halfAngleMinusTarget), true);
    world.frames(20);

    EXPECT_EQ(!shots.empty(), c.seen) << c.what;
    EXPECT_EQ(sound(eyes), c.seen) << c.what;
    const float turnedBy = engine::angle(engine::Vector3::forward(), eyes.transform().forward());
    if (c.seen)
        EXPECT_NEAR(turnedBy, measured, 0.5f) << c.what;
    else
        EXPECT_NEAR(turnedBy, 0.f, 1e-3f) << c.what;
    EXPECT_FALSE(glass->activeSelf()) << "the plain variant leaves the windscreen alone";
}

// The edge itself counts as outside. The two cases with a box keep a margin of 10 degrees, so the
// layer of the box alone decides them. The last case puts the target dead ahead at 40, so the
// radius of 30 is what rules it out.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sight,
    ::testing::Values(SightCase{"inside the cone", 30.f, 10.f, 1.f, -1, true},
                      SightCase{"exactly on the cone's edge", 30.f, 10.f, 0.f, -1, false},
                      SightCase{"just outside the cone", 30.f, 10.f, -1.f, -1, false},
                      SightCase{"a wall between", 30.f, 10.f, 10.f, kWallLayer, false},
                      SightCase{"scenery not on the blocking layers", 30.f, 10.f, 10.f, kSceneryLayer, true},
                      SightCase{"beyond the radius", 0.f, 40.f, 10.f, -1, false}));

// The unlock flag governs fire and sound but not aiming: a locked gun still turns the 20 degrees
// to the car. Once unlocked, the same gun must start both.
TEST_F(SensingTest, LockedGunFacesButHoldsFireAndNothingInRangeSilencesIt) {
    auto& car = box("Car", flat(20.f, 10.f), kCarLayer, {1, 1, 1});
    auto& eyes = gun<FieldOfView3>(30.f, 90.f, false);
    world.frames(10);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(sound(eyes));
    EXPECT_NEAR(engine::angle(engine::Vector3::forward(), eyes.transform().forward()), 20.f, 0.5f);

    eyes.unlock = true;
    world.frames(30);
    EXPECT_FALSE(shots.empty());
    EXPECT_TRUE(sound(eyes));
    // At 200 the car is far outside the view radius of 30, so the scan comes back with no
    // collider.
    car.transform().setPosition({0, 0, 200});
    world.frames(5);
    EXPECT_FALSE(sound(eyes)) << "no collider in range switches the firing sound off while unlocked";
}

TEST_F(SensingTest, HiddenGunSeesButDoesNotFire) {
    box("Car", flat(0.f, 10.f), kCarLayer, {1, 1, 1});
    auto& eyes = gun<FieldOfView3>(30.f, 90.f, true);
    // Only the barrel is switched off; the eyes on the mount stay active and keep the car in view,
    // so shots can resume as soon as the barrel returns.
    eyes.AiGun->setActive(false);
    world.frames(10);
    EXPECT_TRUE(shots.empty());
    eyes.AiGun->setActive(true);
    world.frames(10);
    EXPECT_FALSE(shots.empty());
}

// Logs 22 seconds of play and compares it with the expected rhythm: bursts from 4.5 to 9.5 and
// from 12.5 to 17.5, and a third one beginning at 20.5. The gun is created locked and the test
// never unlocks it, so this variant opens fire by its own timing.
TEST_F(SensingTest, AttackRhythmQuietForFourAndAHalfThenFiveOnThreeOff) {
    box("Car", flat(0.f, 10.f), kCarLayer, {1, 1, 1});
    auto& eyes = gun<FieldOfView>(30.f, 90.f, false);
    // The instance is registered when the eyes first run, not when they are added, so it is still
    // null before the first frame.
    EXPECT_EQ(FieldOfView::Instance.get(), nullptr);
    world.frames(1);
    EXPECT_EQ(FieldOfView::Instance.get(), &eyes);
    const float begun = engine::Time::time();
    bool glassWhileFiring = false, glassWhileQuiet = false;
    while (engine::Time::time() - begun < 22.f) {
        world.frames(1);
        const float t = engine::Time::time() - begun;
        // Both kinds of window are drawn in by 0.1 s at each switch, so a frame that lands on a
        // boundary such as 9.5 counts as neither firing nor quiet.
        const bool firing = (t > 4.6f && t < 9.4f) || (t > 12.6f && t < 17.4f);
        const bool quiet = t < 4.4f || (t > 9.6f && t < 12.4f) || (t > 17.6f && t < 20.4f);
        // The flags gather over the whole run: the glass has to show in at least one firing frame,
        // but a single quiet frame with it showing fails the test.
        glassWhileFiring |= firing && glass->activeSelf();
        glassWhileQuiet |= quiet && glass->activeSelf();
    }
    std::vector<float> fromStart;
    for (float s : shots)
        fromStart.push_back(s - begun);
    ASSERT_FALSE(fromStart.empty());
    for (float t : fromStart) {
        // Folds each shot into the 8 second cycle that starts at 4.5. A shot at 13.0 gives 0.5 and
        // passes, one at 10.0 gives 5.5 and fails. A shot before 4.5 would give a negative
        // remainder and pass unnoticed, which is why the start is also checked separately.
        const float inCycle = std::fmod(t - 4.5f, 8.f);
        EXPECT_TRUE(t >= 4.45f && inCycle <= 5.05f) << "shot at " << t << " s";
    }
    // Counts over a half-open range. These counts are needed because the loop above would also be
    // satisfied by one lone shot.
    auto shotsBetween = [&](float a, float b) {
        int n = 0;
        for (float t : fromStart)
            n += t >= a && t < b;
        return n;
    };
    EXPECT_GT(shotsBetween(4.5f, 9.5f), 5);
    EXPECT_GT(shotsBetween(12.5f, 17.5f), 5);
    EXPECT_GT(shotsBetween(20.5f, 22.f), 1);
    EXPECT_TRUE(glassWhileFiring);
    EXPECT_FALSE(glassWhileQuiet);
}

TEST_F(SensingTest, FlaresShowTwoSecondsInEveryTwelve) {
    auto& flares = world.spawn("Flares");
    flares.setActive(false);
    auto& go = world.spawn("Enemy");
    auto& toggle = go.add<FlareToggle>();
    toggle.Flares = &flares;
    go.add<EnemyShootingController>().ft = &toggle;
    const float begun = engine::Time::time();
    std::vector<float> shownFor(3, 0.f);
    while (engine::Time::time() - begun < 36.f) {
        world.frames(1);
        const float t = engine::Time::time() - begun;
        if (flares.activeSelf()) {
            // Adds the frame's length to the total of its 12 second cycle. The last frame may end
            // at or just after 36 s, where t / 12 gives 3, so the index is held to 2.
            shownFor[std::min<size_t>(2, size_t(t / 12.f))] += float(world.frameSeconds());
            EXPECT_LT(std::fmod(t, 12.f), 2.1f) << "flares at " << t << " s";
        }
    }
    for (float s : shownFor)
        EXPECT_NEAR(s, 2.f, 0.1f);
}

// The player's car beside the controller, its aim point far ahead, with health.
struct BulletCase {
    // travel is the distance covered by the time the bullet dies. Covering 25 in half a second
    // means 50 per game second, so at half scale the same real half second holds 0.25 game seconds
    // and gives 12.5; at scale 0 the bullet stays put but still expires.
    float timeScale, travel;
};
void PrintTo(const BulletCase& c, std::ostream* os) { *os << "time scale " << c.timeScale; }

class BulletLife : public SensingTest, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(BulletLife, LivesHalfASecondOfRealTimeAndMovesInGameTime) {
    auto& car = world.spawn("Car1(Clone)", {0, 0, 100});
    // The aim lies at least 100 away, far more than the bullet can cover in its life, so it ends
    // by age and not by arrival.
    world.spawn("Aim", {0, 0, 100}, &car.transform());
    gp->player = &car;
    auto& bullet = world.spawn("EnemyBullet", {0, 0, 0});
    bullet.add<BulletMoveToPlayer>();
    engine::Ref<engine::GameObject> alive = &bullet;
    engine::Time::setTimeScale(GetParam().timeScale);
    engine::Vector3 last = bullet.transform().position();
    int frames = 0;
    while (alive && frames < 200) {
        // The position is read before the frame because the bullet may be gone after it. It
        // therefore misses the last frame's movement, which the tolerance of 1 allows for.
        last = alive->transform().position();
        world.frames(1);
        ++frames;
    }
    engine::Time::setTimeScale(1.f);
    EXPECT_FALSE(alive) << "still there after " << frames << " frames";
    // Frames times frame length gives real time whatever the time scale is, so the same life is
    // expected in all three cases.
    EXPECT_NEAR(float(frames) * float(world.frameSeconds()), BulletMoveToPlayer::kLife, 0.05f);
    EXPECT_NEAR(last.z, GetParam().travel, 1.f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, BulletLife,
                         ::testing::Values(BulletCase{1.f, 25.f}, BulletCase{0.5f, 12.5f},
                                           BulletCase{0.f, 0.f}));

// The bullet passes a rail and two hit zones on its way to the aim. The car must lose exactly 2
// HP, one for each tagged zone.
TEST_F(SensingTest, BulletHitsEveryHitZoneItEntersAndStopsAtItsAim) {
    auto& car = world.spawn("Car1(Clone)", {0, 0, 0});
    auto& aim = world.spawn("Aim", {0, 0, 20}, &car.transform());
    car.add<engine::Rigidbody>().setIsKinematic(true);
    car.add<VX_PlayerHandler>();
    auto& health = car.add<DamageManager>();
    for (float z : {6.f, 12.f}) {
        auto& zone = world.spawn("BombCar", {0, 0, z}, &car.transform()).tagged("bombCar");
        auto& trigger = zone.add<engine::BoxCollider>();
        trigger.size = {2, 2, 1};
        trigger.isTrigger = true;
    }
    // The rail is a trigger in the bullet's path without the hit zone tag: it must neither cost
    // health nor stop the bullet.
    auto& wall = world.spawn("Rail", {0, 0, 3}, &car.transform());
    auto& rail = wall.add<engine::BoxCollider>();
    rail.size = {2, 2, 0.5f};
    rail.isTrigger = true;
    gp->player = &car;
    // One frame lets the car's components start before its health is read as the reference.
    world.frames(1);
    const float hp = health.HP;

    auto& gunObject = world.spawn("Gun", {0, 0, 0});
    auto& bullet = world.spawn("EnemyBullet", {0, 0, 0}, &gunObject.transform());
    bullet.add<engine::SphereCollider>().radius = 0.1f;
    bullet.getComponent<engine::SphereCollider>()->isTrigger = true;
    auto& flash = world.spawn("Hit", {}, &bullet.transform());
    flash.setActive(false);
    bullet.add<BulletMoveToPlayer>().expolision = &flash;
    world.frames(1);
    EXPECT_EQ(bullet.transform().parent(), nullptr) << "leaves its gun";
    // With the frame above this makes 28 frames: enough to cover the 20 units to the aim, yet
    // before the bullet's life runs out, since its position is still read below.
    world.frames(27);
    EXPECT_FLOAT_EQ(health.HP, hp - 2.f);
    EXPECT_TRUE(flash.activeSelf());
    EXPECT_NEAR(bullet.transform().position().z, aim.transform().position().z, 1e-4f);
}

} // namespace
