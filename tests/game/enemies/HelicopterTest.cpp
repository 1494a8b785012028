/*
 * Flies a helicopter and a ship enemy through a small hand-built animation whose clip events drive
 * the enemy component, and reads the lamp, glass, gun, health slider and animator at chosen game
 * times. The fixture first turns gravity off and spawns a gameplay handler holding the glass; a
 * test then builds the helicopter rig and advances the world clock. Waits add up within a test, so
 * a check depends on the advances before it. Where the next enemy matters, a director is made and
 * the level started before the rig is built, and the list of sent names shows each dispatch.
 */
#include "EnemiesFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "game/enemies/AnimationForHeli.h"
#include "game/enemies/AnimationForJahaz.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace {

// A flight in miniature: the first run between 0.5 s and 1 s, in front at 2 s (a ship has no such
// stops); the fall takes 1 s.
engine::AnimatorControllerPtr flight(bool helicopter = true) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameter("Destroy", engine::ParameterType::Bool);
    auto fly = std::make_shared<engine::AnimationClip>("Fly", 2.f);
    fly->position("", {{0.f, {0, 20, 100}}, {2.f, {0, 0, 0}}});
    // The event at time 0 makes the enemy refill and clear its fall as soon as the clip begins,
    // before any firing event.
    fly->event(0.f, "AgainCome");
    if (helicopter) fly->event(0.5f, "FireOn").event(1.f, "FireOff").event(2.f, "Infornt");
    auto fall = std::make_shared<engine::AnimationClip>("Fall", 1.f);
    fall->event(1.f, "FullDestry");
    c->addState("Fly", fly);
    const int down = c->addState("Destroy", fall);
    // Leaving from any state lets the fall cut in at any point of the flight. The condition tests
    // a bool, so the 0 threshold plays no part.
    c->anyStateTransition(down, {{"Destroy", engine::ConditionMode::If, 0.f}});
    return c;
}

class HelicopterTest : public EnemiesTest {
protected:
    // These point at objects the world holds. The glass is set by the constructor; the rest stay
    // null until helicopter() has run.
    engine::GameObject* glass = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject *lamp = nullptr, *burst = nullptr, *gun = nullptr;
    engine::Slider* health = nullptr;
    engine::Animator* anim = nullptr;
    lookingToplayer* look = nullptr;

    HelicopterTest() {
        engine::Physics::setGravity({});
        auto& gp = world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        glass = &world.spawn("GlassBroken");
        // The glass starts hidden, so a test that finds it active knows the enemy switched it on.
        glass->setActive(false);
        gp.GlassBrokenAnimation = glass;
    }

    // heli(Clone) / Helicopter with its lamp (child 0), strafing burst (child 1) and gun.
    AnimationForHeli& helicopter() {
        root = &world.spawn("heli(Clone)", {0, 10, 30});
        // The animated body hangs under a root of its own, and it is the root's name that tests
        // look up to see whether the whole enemy has gone.
        auto& heli = world.spawn("Helicopter", {0, 10, 30}, &root->transform());
        // Spawn order fixes the child indexes: the lamp must come first and the burst second, and
        // any new child belongs after them.
        lamp = &world.spawn("InFrontLamp", {}, &heli.transform());
        burst = &world.spawn("Strafe", {}, &heli.transform());
        gun = &world.spawn("ChinGun", {}, &heli.transform());
        lamp->setActive(false);
        burst->setActive(false);
        health = &world.spawn("Health", {}, &heli.transform()).add<engine::Slider>();
        // The maximum is raised before the value, because a slider holds its value inside its
        // range and 100 has to fit.
        health->setMaxValue(100.f);
        health->setValue(100.f);
        look = &heli.add<lookingToplayer>();
        // Off at first, so finding it enabled later proves that the arrival in front switched it
        // on.
        look->setEnabled(false);
        anim = &heli.add<engine::Animator>();
        anim->setController(flight());
        auto& h = heli.add<AnimationForHeli>();
        // The slider and gun are handed over after the component is added but before a frame has
        // run.
        h.health = health;
        h.Gun = gun;
        return h;
    }
};

// The waits add up to 0.3, 0.7, 1.2, 2.2, 7.1 and 10.1 s. The lamp comes on at 2 s, goes off 5 s
// later at 7 s and returns after 3 s at 10 s, so the last two looks fall 0.1 s after a switch.
TEST_F(HelicopterTest, FliesInFiresItsRunAndStopsInFrontFacingTheCarWithTheLampBlinking) {
    auto& h = helicopter();
    world.advance(0.3);
    EXPECT_EQ(AnimationForHeli::Instance.get(), &h);
    EXPECT_FALSE(burst->activeSelf());
    world.advance(0.4); // 0.7 s: in the run
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_FALSE(glass->activeSelf());
    world.advance(0.5); // 1.2 s: the run is over
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_FALSE(h.OnOff);
    world.advance(1.0); // 2.2 s: in front
    EXPECT_TRUE(h.OnOff);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(glass->activeSelf());
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(anim->enabled()) << "the flight stops where it is";
    // Kept for an exact comparison eight seconds later: with the animator off, the clip must no
    // longer write the position.
    const engine::Vector3 stopped = h.transform().localPosition();
    world.advance(4.9); // 5 s after arriving the lamp goes off for 3 s
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(glass->activeSelf());
    world.advance(3.0);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(glass->activeSelf());
    EXPECT_EQ(h.transform().localPosition(), stopped);
}

TEST_F(HelicopterTest, GunIsOutFiveSecondsOfEveryEight) {
    helicopter();
    const std::vector<std::pair<double, bool>> at = {
        {1.0, false}, {3.5, true}, {7.5, true}, {8.5, false}, {11.5, true}};
    double t = 0;
    for (auto [when, out] : at) {
        // The marks are absolute times while advance() takes a duration, hence the difference from
        // the previous mark.
        world.advance(when - t);
        t = when;
        EXPECT_EQ(gun->activeSelf(), out) << "at " << when << " s";
    }
}

TEST_F(HelicopterTest, BulletsOnlyEmptyTheDisplay) {
    auto& h = helicopter();
    auto& body = h.gameObject().add<engine::Rigidbody>();
    // Kinematic, so the bullets' impacts cannot push the helicopter away from its place.
    body.setIsKinematic(true);
    h.gameObject().add<engine::BoxCollider>().size = {3, 3, 9};
    world.advance(2.5); // in front
    for (int i = 0; i < 3; ++i) {
        // Bullets start 4, 5 and 6 units from the centre. At 40 units a second each could cover 12
        // units in the 0.3 s it is given, enough to reach the body.
        auto& bullet = world.spawn("Bullet", h.transform().position() + engine::Vector3{0, 0, -4.f - i});
        bullet.setTag("Bullet");
        bullet.add<engine::SphereCollider>().radius = 0.1f;
        auto& rb = bullet.add<engine::Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity({0, 0, 40});
        world.advance(0.3);
        // Removed before the next shot, so one bullet cannot go on to count as a later hit.
        engine::destroy(bullet);
    }
    EXPECT_FLOAT_EQ(health->value(), 0.f) << "a hundred a hit, held at the bottom";
    h.ApplyHealth();
    EXPECT_FLOAT_EQ(health->value(), 0.f);
    world.advance(2.0);
    // An empty display does not set the bool that starts the fall; in these tests that comes from
    // Destroy_heli().
    EXPECT_FALSE(anim->getBool("Destroy"));
    EXPECT_TRUE(h.OnOff) << "still in front, still fighting";
}

// The row holds two helicopters and no ships. The director only records the name it sends, so the
// enemy itself is built by hand. The fall lasts 1 s: at 0.5 s nothing more has been sent, at 1.1 s
// the clip's last event has removed the enemy and brought the second "Heli".
TEST_F(HelicopterTest, AnExplosionStartsTheFallWhoseEndSendsTheNextOne) {
    makeDirector(withAir(row(0), 0, 2));
    levelStarts();
    ASSERT_EQ(sent, std::vector<std::string>{"Heli"});
    auto& h = helicopter();
    world.advance(2.5);
    // The arrival switched the animator off, so Destroy_heli() has to switch it on again or the
    // fall would never play.
    ASSERT_FALSE(anim->enabled());
    h.Destroy_heli();
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(anim->getBool("Destroy"));
    EXPECT_FALSE(h.OnOff);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(glass->activeSelf());
    world.advance(0.5);
    EXPECT_EQ(sent.size(), 1u) << "still falling";
    world.advance(0.6);
    EXPECT_EQ(sent, (std::vector<std::string>{"Heli", "Heli"}));
    EXPECT_EQ(world.find("heli(Clone)"), nullptr) << "the whole enemy goes";
    EXPECT_FALSE(CarCheck::PreviousHeli) << "taken by the next one";
    EXPECT_EQ(heliKilled->text, "1");
}

TEST_F(HelicopterTest, WithoutADirectorTheWreckStaysAndTheBlinkNoLongerShowsTheGlass) {
    auto& h = helicopter();
    world.advance(2.5);
    h.Destroy_heli();
    // Four waits of 2 s span a full blink cycle of 5 s on and 3 s off, so a blink that had
    // survived the fall would be caught with its lamp lit.
    for (int i = 0; i < 4; ++i) {
        world.advance(2.0);
        EXPECT_FALSE(glass->activeSelf());
        EXPECT_FALSE(lamp->activeSelf());
    }
    EXPECT_NE(world.find("heli(Clone)"), nullptr);
}

TEST_F(HelicopterTest, ComingAgainRefillsTheDisplayAndClearsTheFall) {
    auto& h = helicopter();
    // One frame lets the components start before their methods are called by hand.
    world.frames(1);
    // One hit takes the full 100, so the display is empty and the bool set before AgainCome() has
    // to undo both.
    h.ApplyHealth();
    anim->setBool("Destroy", true);
    h.AgainCome();
    EXPECT_FLOAT_EQ(health->value(), 100.f);
    EXPECT_FALSE(anim->getBool("Destroy"));
}

TEST_F(HelicopterTest, TheShipSinksOnTheBoolAloneAndHandsOverTheLine) {
    // Two ships and no helicopters, so the second dispatch can only be the other ship.
    makeDirector(withAir(row(0), 2, 0));
    levelStarts();
    auto& ship = world.spawn("Jahaz(Clone)");
    auto& carrier = world.spawn("Jahaz", {}, &ship.transform());
    auto& shipAnim = carrier.add<engine::Animator>();
    shipAnim.setController(flight(false));
    auto& shipGun = world.spawn("DeckGun", {}, &carrier.transform());
    auto& j = carrier.add<AnimationForJahaz>();
    j.Gun = &shipGun;
    world.advance(1.0);
    EXPECT_EQ(AnimationForJahaz::Instance.get(), &j);
    EXPECT_FALSE(shipGun.activeSelf());
    world.advance(2.5);
    EXPECT_TRUE(shipGun.activeSelf());
    // Switched off by hand to show that the ship's Destroy_heli() sets the bool and leaves the
    // animator as it was, unlike the helicopter's.
    shipAnim.setEnabled(false);
    j.Destroy_heli();
    EXPECT_TRUE(shipAnim.getBool("Destroy"));
    EXPECT_FALSE(shipAnim.enabled()) << "the ship's animator is not switched on for it";
    // The fall needs a running animator, so the test turns it on itself. The 1.2 s that follow
    // cover the 1 s clip and its closing event.
    shipAnim.setEnabled(true);
    world.advance(1.2);
    EXPECT_EQ(sent, (std::vector<std::string>{"Ship", "Ship"}));
    EXPECT_EQ(world.find("Jahaz(Clone)"), nullptr);
}

} // namespace
