/*
 * Plays the fire and missile buttons, the garage gun, the steering choice and the aiming gun
 * through simulated time and checks what is launched, shown or turned. Weapon buttons need
 * StartThis() first, then about three seconds to arm or to pick their launcher; presses are made
 * by calling the button methods. Shots are seen as live bullets or as a change in the launcher's
 * next firing time. MissileTest extends the gun fixture with a car that carries two launchers and
 * with the bars and button that show the charge.
 */
#include "CombatFixture.h"

#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "game/combat/GUNHANDLE3.h"
#include "game/combat/GunAim.h"
#include "game/combat/GunHandle.h"
#include "game/combat/GunHandle1.h"
#include "game/combat/GunHandle2.h"
#include "game/combat/Move_Guns.h"
#include "game/combat/SelectButton.h"
#include "game/enemies/CarCheck.h"

namespace {

class FireControlTest : public CombatTest {
protected:
    engine::GameObject* car = nullptr;
    // The frame lets the car's components start before a test adds guns or buttons that look for
    // them.
    FireControlTest() {
        car = &playerCar();
        world.frames(1);
    }
    // Counts bullets still in flight. A test bullet lives one second, so 0 means that nothing was
    // fired during the last second.
    int bullets() { return int(engine::findObjectsOfType<MoverBullet>().size()); }
    // A missile launcher object of the player's car, with an endless magazine.
    engine::GameObject& missileLauncher(const char* name) {
        auto& l = gun(name, &car->transform());
        l.InfinityAmmo = true;
        // gun() hands back the launcher on the barrel. Its parent is the named object with the
        // WeaponController, and that is the one that is switched on and off.
        return l.transform().parent()->gameObject();
    }
};

TEST_F(FireControlTest, MachineGunsFireOnlyOnceArmedAndWhileHeld) {
    auto& left = gun("GunHandleL", &car->transform());
    gun("GunHandleR", &car->transform());
    left.InfinityAmmo = true;
    auto& l = world.spawn("FireLeft").add<GunHandle>();
    auto& r = world.spawn("FireRight").add<GunHandle1>();
    EXPECT_EQ(GunHandle::Instance.get(), &l);
    EXPECT_EQ(GunHandle1::Instance.get(), &r);
    l.StartThis();
    r.StartThis();
    // Pressed before the gun is armed and held through the wait: nothing at 2.9 seconds, shots by
    // 3.2 without a second press.
    l.IsFirePress();
    world.advance(2.9);
    EXPECT_EQ(bullets(), 0) << "not armed for the first three seconds";
    world.advance(0.3);
    EXPECT_GT(bullets(), 0);
    // The right button has to find the gun by its own name and not take the left one.
    EXPECT_EQ(r.weapon->gameObject().name(), "GunHandleR");
    l.IsFireRelease();
    // Longer than the one-second life of a bullet, so those fired before the release are gone and
    // a bullet found here would be a new one.
    world.advance(1.1);
    EXPECT_EQ(bullets(), 0) << "released: the last bullets have flown";
}

// No gun is spawned, so the button finds no weapon. The four seconds go past the arming time, when
// a held button would otherwise begin to fire.
TEST_F(FireControlTest, AMissingGunLeavesTheButtonHarmless) {
    auto& l = world.spawn("FireLeft").add<GunHandle>();
    l.StartThis();
    l.IsFirePress();
    world.advance(4);
    EXPECT_FALSE(l.weapon);
    EXPECT_EQ(bullets(), 0);
}

class MissileTest : public FireControlTest {
protected:
    GunHandle2* m = nullptr;
    engine::Image *tiltBar = nullptr, *buttonBar = nullptr, *onButton = nullptr;
    engine::Button* fireButton = nullptr;
    engine::GameObject *simple = nullptr, *heli = nullptr;
    MissileTest() {
        auto& handler = *car->getComponent<VX_PlayerHandler>();
        simple = &missileLauncher("SimpleMissile");
        heli = &missileLauncher("HeliMissile");
        // Both launchers must be on the handler before StartThis(), which takes their controllers
        // from there.
        handler.Simple_Missile = simple;
        handler.Heli_Missile = heli;
        m = &world.spawn("FireMissile").add<GunHandle2>();
        tiltBar = &world.spawn("TiltBar").add<engine::Image>();
        buttonBar = &world.spawn("ButtonBar").add<engine::Image>();
        onButton = &world.spawn("ButtonFill").add<engine::Image>();
        fireButton = &world.spawn("MissileButton").add<engine::Button>();
        for (auto* bar : {tiltBar, buttonBar, onButton})
            bar->setFillAmount(0.f);
        m->TimeBartilt = tiltBar;
        m->TimeBarButton = buttonBar;
        m->timerbarButton = onButton;
        m->ButtonControl = fireButton;
        // Called once the displays and the button are set, and puts the fixture in the button
        // layout. The tilt test overrides this through the saved setting.
        m->tiltOFF();
        world.frames(1);
    }
};

TEST_F(MissileTest, HeldButtonFiresOneMissileEachTimeTheBarFills) {
    EXPECT_EQ(GunHandle2::Instance.get(), m);
    std::vector<float> launches;
    m->StartThis();
    EXPECT_EQ(m->simple.get(), simple->getComponent<WeaponController>());
    EXPECT_EQ(m->Heli.get(), heli->getComponent<WeaponController>());
    m->IsFirePress();
    auto& launcher = *simple->getComponentInChildren<WeaponLauncher>();
    // The bar takes five seconds, so launches fall near 5, 10 and 15 seconds. Sixteen seconds
    // takes in the third and ends well before a fourth.
    const double end = world.time().time + 16;
    while (world.time().time < end) {
        // A launch moves the next firing time, so comparing it around a single frame tells exactly
        // in which frame the launch happened and lets the bar be checked in that same frame.
        const float shotBefore = launcher.nextFireTime;
        world.frames(1);
        if (launcher.nextFireTime != shotBefore) {
            launches.push_back(float(world.time().time));
            EXPECT_FLOAT_EQ(buttonBar->fillAmount(), 0.f) << "a launch empties the bar";
        }
    }
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_NEAR(launches[0], 5.f, 0.1f);
    EXPECT_NEAR(launches[1] - launches[0], 5.f, 0.05f);
    EXPECT_NEAR(launches[2] - launches[1], 5.f, 0.05f);
    EXPECT_FALSE(heli->activeSelf()) << "an ordinary level uses the ordinary launcher";
    EXPECT_TRUE(simple->activeSelf());
    EXPECT_GT(bullets(), 0);
}

TEST_F(MissileTest, BarFillsBothDisplaysAndTheButtonIsReadyOnlyWhenFull) {
    auto& animator = world.spawn("Anim").add<engine::Animator>();
    auto pop = std::make_shared<engine::AnimatorController>();
    pop->parameter("Pop", engine::ParameterType::Bool);
    pop->addState("Idle");
    animator.setController(pop);
    m->ButtonAnimation = &animator;
    m->tiltOFF();
    m->StartThis();
    // Half of the five seconds gives a fill of 0.5, and the 2.6 seconds that follow bring it to
    // 5.1, just past full.
    world.advance(2.5);
    EXPECT_NEAR(buttonBar->fillAmount(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(onButton->fillAmount(), buttonBar->fillAmount());
    EXPECT_FALSE(fireButton->interactable());
    EXPECT_FALSE(animator.getBool("Pop"));
    world.advance(2.6);
    EXPECT_TRUE(fireButton->interactable());
    EXPECT_TRUE(animator.getBool("Pop"));
    EXPECT_EQ(m->shootpop, 0) << "the pop plays once per full bar";
}

TEST_F(MissileTest, ARefusedLaunchStillSpendsTheCharge) {
    m->StartThis();
    // The launcher is picked about three seconds after the start, so m->weapon must not be read
    // earlier.
    world.advance(3.1);
    auto& launcher = *m->weapon->WeaponLists[0];
    // An empty magazine with a reload of 100 seconds refuses the launch for the rest of the test.
    launcher.InfinityAmmo = false;
    launcher.Ammo = 0;
    launcher.ReloadTime = 100;
    // Brings the charge time to 5.2 seconds, so the bar is full when the button is pressed. Two
    // frames later it has refilled by less than a hundredth, which shows that the charge was spent
    // although no missile left.
    world.advance(2.1);
    m->IsFirePress();
    world.frames(2);
    EXPECT_LT(buttonBar->fillAmount(), 0.05f);
    EXPECT_EQ(bullets(), 0);
}

TEST_F(MissileTest, TiltLayoutTakesOverTheBarAndButton) {
    auto& tiltButton = world.spawn("TiltButton").add<engine::Button>();
    m->TiltControl = &tiltButton;
    // Saved before StartThis(), which reads the setting to choose the layout. After one second the
    // tilt bar should stand near 1 / 5 = 0.2 and the other one still at 0.
    engine::Prefs::setInt("ControllerType", 1); // tilt steering chosen
    m->StartThis();
    world.advance(1);
    EXPECT_GT(tiltBar->fillAmount(), 0.1f);
    EXPECT_FLOAT_EQ(buttonBar->fillAmount(), 0.f);
    EXPECT_EQ(m->button.get(), &tiltButton);
    EXPECT_TRUE(tiltButton.gameObject().activeSelf());
    EXPECT_FALSE(fireButton->gameObject().activeSelf()) << "only the layout in use shows its button";
}

struct LevelLauncher {
    int level;
    bool heli;
};
void PrintTo(const LevelLauncher& c, std::ostream* os) { *os << "level " << c.level; }
class OlderMissileButton : public MissileTest, public ::testing::WithParamInterface<LevelLauncher> {};

// This button goes by the saved level number, which must be stored before StartThis(). Levels 1
// and 3 lie on either side of 2, so a range in place of exact levels would be caught.
TEST_P(OlderMissileButton, UsesTheAircraftLauncherOnTheAircraftLevels) {
    engine::Prefs::setInt("Currentlevel", GetParam().level);
    auto& old = world.spawn("Old").add<GUNHANDLE3>();
    old.timerBar = buttonBar;
    old.StartThis();
    world.advance(3.1);
    EXPECT_EQ(heli->activeSelf(), GetParam().heli);
    EXPECT_EQ(simple->activeSelf(), !GetParam().heli);
    EXPECT_EQ(old.weapon.get(), (GetParam().heli ? heli : simple)->getComponent<WeaponController>());
}

INSTANTIATE_TEST_SUITE_P(Levels, OlderMissileButton,
                         ::testing::Values(LevelLauncher{2, true}, LevelLauncher{9, true},
                                           LevelLauncher{27, true}, LevelLauncher{1, false},
                                           LevelLauncher{3, false}));

TEST(GarageGun, RisesWhileHeldButNeverAboveTwoNorBelowItsStart) {
    TestWorld world;
    Move_Guns* gun = nullptr;
    world.setBuildTable({{"Menu",
                          [&] {
                              // Filled in when scene 0 is built, so the pointer is still null
                              // while scene 1 is loaded first. The height of 0.5 is given before
                              // the gun starts and becomes its lower limit.
                              gun = &engine::createObject("Gun").add<Move_Guns>();
                              gun->transform().setPosition({1, 0.5f, 2});
                          }},
                         {"Gameplay", [] { engine::createObject("Gun").add<Move_Guns>(); }}});
    world.loadSceneNow(1);
    EXPECT_FALSE(engine::findObjectOfType<Move_Guns>()->enabled()) << "only the garage raises its gun";
    world.loadSceneNow(0);
    auto& gunObject = gun->gameObject();
    auto& button = world.spawn("UpButton").add<Move_Guns_Button>();
    world.frames(1);
    button.Button_Up();
    // Three seconds are more than the way from 0.5 to 2 needs, so the gun is held at the upper
    // limit. The same wait downward ends at 0.5 and not at zero, and the sideways position stays
    // as it was.
    world.advance(3);
    EXPECT_FLOAT_EQ(gunObject.transform().position().y, 2.f);
    button.Button_Down();
    world.advance(3);
    EXPECT_FLOAT_EQ(gunObject.transform().position().y, 0.5f);
    EXPECT_FLOAT_EQ(gunObject.transform().position().x, 1.f);
    EXPECT_FALSE(gun->button_Up);
}

// Runs without the combat fixture and so opens the in-memory settings itself. keypad() must show
// the keys and hide the tilt object; tiltt() must do the reverse and store 0 under "control".
TEST(ControlChoice, ShowsTheSavedChoiceAndStoresThePick) {
    TestWorld world;
    engine::Prefs::openInMemory();
    auto& tilt = world.spawn("Tilt");
    auto& keys = world.spawn("Keys");
    auto& select = world.spawn("Select").add<SelectButton>();
    select.tilt = &tilt, select.button = &keys;
    select.keypad();
    world.frames(1);
    EXPECT_FALSE(tilt.activeSelf());
    EXPECT_TRUE(keys.activeSelf());
    select.tiltt();
    world.frames(1);
    EXPECT_EQ(engine::Prefs::getInt("control"), 0);
    EXPECT_TRUE(tilt.activeSelf());
    EXPECT_FALSE(keys.activeSelf());
}

} // namespace

namespace {

TEST_F(MissileTest, AShipAndHelicopterLevelUsesTheAntiAircraftLauncher) {
    CarCheck::Jahazandheli = true;
    m->StartThis();
    world.advance(3.1);
    // Cleared before the checks, so a failing one cannot leave the flag set. The launcher has been
    // picked by then and does not change.
    CarCheck::resetShared();
    EXPECT_TRUE(heli->activeSelf());
    EXPECT_FALSE(simple->activeSelf());
    EXPECT_EQ(m->weapon.get(), heli->getComponent<WeaponController>());
}

TEST_F(FireControlTest, TheGunTurnsToLeadAnEnemyBesideTheCarAndBackWhenItIsGone) {
    auto& mount = world.spawn("Mount", {0, 1, 0}, &car->transform());
    auto& barrel = world.spawn("Barrel", {0, 1, 0}, &mount.transform());
    auto& aim = barrel.add<GunAim>();
    aim.projectileSpeed = 50.f;
    auto& enemy = world.spawn("EnemyCar", {-5, 1, 5}).tagged("Enemy");
    auto& behind = world.spawn("Behind", {5, 1, -20}).tagged("Enemy2");
    for (int i = 0; i < 30; ++i) {
        // The enemy has no rigid body, so its speed can be taken only from its change of place
        // between frames. Half a metre in each of thirty frames brings it from z = 5 to z = 20.
        enemy.transform().setPosition(enemy.transform().position() + engine::Vector3{0, 0, 0.5f}); // 30 m/s
        world.frames(1);
    }
    EXPECT_EQ(aim.aimedAt.get(), &enemy) << "the one ahead, not the one behind the car";
    const auto f = barrel.transform().forward();
    // The direction straight at the enemy, about -0.24 sideways and 0.97 ahead. Leading it along z
    // has to give a larger forward part than that.
    const auto to = (enemy.transform().position() - barrel.transform().position()).normalized();
    EXPECT_LT(f.x, -0.1f) << "turned toward the left";
    EXPECT_GT(f.z, to.z) << "and ahead of it, by its speed";
    engine::destroy(&enemy);
    world.advance(1);
    // One second is enough to turn back. The other enemy still stands behind the car and must not
    // draw the gun.
    EXPECT_NEAR(barrel.transform().forward().z, 1.f, 1e-3f) << "straight ahead again";
    (void)behind;
}

// A gun aims at the middle of the target's body, wherever the collider sits on a turned and
// scaled part of it, whatever the collider's shape.
TEST_F(FireControlTest, TheGunAimsAtTheMiddleOfTheTargetsBody) {
    enum class Shape { Box, Sphere };
    for (const Shape shape : {Shape::Box, Shape::Sphere}) {
        SCOPED_TRACE(shape == Shape::Box ? "box" : "sphere");
        auto& mount = world.spawn("Mount", {0, 1, 0}, &car->transform());
        auto& barrel = world.spawn("Barrel", {0, 1, 0}, &mount.transform());
        barrel.add<GunAim>();
        auto& enemy = world.spawn("EnemyCar", {-4, 1, 12}).tagged("Enemy");
        enemy.transform().setRotation(engine::Quaternion::euler(0, 35, 10));
        // Uneven scale, two rotations and an offset centre keep the body's middle well away from
        // the enemy's own position, so aiming at the object's origin would miss the tolerance.
        enemy.transform().setLocalScale({1.5f, 0.8f, 2.f});
        auto& part = world.spawn("Hull", {0.5f, 0.3f, -0.4f}, &enemy.transform());
        part.transform().setLocalRotation(engine::Quaternion::euler(20, -15, 0));
        engine::Collider* body = nullptr;
        if (shape == Shape::Box) {
            auto& box = part.add<engine::BoxCollider>();
            box.size = {2, 1, 4};
            box.center = {0.4f, 0.6f, 1.1f};
            body = &box;
        } else {
            auto& ball = part.add<engine::SphereCollider>();
            ball.radius = 1.2f;
            ball.center = {0.4f, 0.6f, 1.1f};
            body = &ball;
        }
        world.advance(1);
        // A box and a sphere are symmetric about their centre, so the middle of the bounds is the
        // middle of the body even when it is turned and stretched. The enemy stands still, so no
        // lead is added.
        const auto to = (body->bounds().center - barrel.transform().position()).normalized();
        const auto f = barrel.transform().forward();
        EXPECT_NEAR(f.x, to.x, 1e-3f);
        EXPECT_NEAR(f.y, to.y, 1e-3f);
        EXPECT_NEAR(f.z, to.z, 1e-3f);
        // Both go before the next shape is tried, and the frame lets the removal take effect. The
        // barrel goes with its mount, and the next gun finds just the new enemy.
        engine::destroy(&enemy);
        engine::destroy(&mount);
        world.frames(1);
    }
}

} // namespace
