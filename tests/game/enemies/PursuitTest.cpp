/*
 * Tests the pursuing enemy car: its timed firing cycle, which side its bike rider shoots from, how
 * it keeps level with the player, and which instance is the shared one. The fixture wires a bike,
 * rider animator and gun to the car before activating it. The timing test runs the world clock,
 * while the side test sets the firing flag and calls update() directly to keep the timer out of
 * it.
 */
#include "EnemiesFixture.h"

#include "game/gameplay/VX_GamePlayHandler.h"

namespace {

engine::AnimatorControllerPtr riderController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameter("rightfire", engine::ParameterType::Bool).parameter("leftfire", engine::ParameterType::Bool);
    // One state and no transitions: the tests read the two bools that the pursuit writes, not the
    // pose.
    c->addState("Ride");
    return c;
}

class PursuitTest : public EnemiesTest {
protected:
    MoveWithPlayerEnemyCar* pursuit = nullptr;
    engine::GameObject *bike = nullptr, *gun = nullptr;
    engine::Animator* rider = nullptr;

    PursuitTest() {
        auto& enemy = world.spawn("Bikes", {0, 0, 0});
        // Kept inactive until the bike, animator and gun are assigned, so code run on activation
        // already sees them.
        enemy.setActive(false);
        pursuit = &enemy.add<MoveWithPlayerEnemyCar>();
        bike = &world.spawn("Bike", {3, 0, 0}, &enemy.transform());
        rider = &bike->add<engine::Animator>();
        rider->setController(riderController());
        gun = &world.spawn("Gun", {}, &enemy.transform());
        pursuit->Bikeline = bike;
        pursuit->BikeAnimation = rider;
        pursuit->Gun = gun;
        enemy.setActive(true);
    }
};

// A cycle is 2.5 s quiet plus 3 s firing, 5.5 s in all. Firing therefore runs from 2.5 to 5.5 s
// and again from 8 to 11 s, and the marks lie 0.1 s either side of those edges.
TEST_F(PursuitTest, QuietForTwoAndAHalfSecondsThenFiringForThreeOverAndOver) {
    world.frames(2);
    EXPECT_FALSE(pursuit->startfire);
    EXPECT_FALSE(gun->activeSelf());
    struct Mark {
        double at; // game seconds since the cycle began
        bool firing;
    };
    // Marks just inside each phase, over two cycles.
    for (const Mark m : {Mark{2.4, false}, Mark{2.6, true}, Mark{5.4, true}, Mark{5.6, false},
                         Mark{7.9, false}, Mark{8.1, true}, Mark{10.9, true}, Mark{11.1, false}}) {
        // Advances by the time still missing from the current clock, so errors do not build up
        // over the marks. The extra frame allows for the cycle starting slightly after the world's
        // clock.
        world.advance(m.at - world.time().time + 1.0 / 60.0);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(pursuit->startfire, m.firing);
        EXPECT_EQ(gun->activeSelf(), m.firing);
    }
}

TEST_F(PursuitTest, ARiderFiresRightUpToNineteenLeftFromTwentyAndKeepsItsSideInBetween) {
    struct Case {
        float x;
        bool firing;
        bool wasRight, wasLeft;
        bool right, left;
    };
    // At 19 or less the right side fires and at 20 or more the left. At 19.5 the earlier side is
    // kept, so the two rows with that x differ only in what was set before. When quiet, both bools
    // go false wherever the bike is.
    const Case cases[] = {
        {19.f, true, false, true, true, false},   {20.f, true, true, false, false, true},
        {19.5f, true, true, false, true, false},  {19.5f, true, false, true, false, true},
        {-4.f, true, false, false, true, false},  {19.f, false, true, true, false, false},
        {25.f, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << (c.firing ? " firing" : " quiet"));
        rider->setBool("rightfire", c.wasRight);
        rider->setBool("leftfire", c.wasLeft);
        bike->transform().setPosition({c.x, 0, 0});
        pursuit->startfire = c.firing;
        // Called directly, because a world frame would also run the firing cycle and could change
        // the flag just set.
        pursuit->update();
        EXPECT_EQ(rider->getBool("rightfire"), c.right);
        EXPECT_EQ(rider->getBool("leftfire"), c.left);
    }
}

TEST_F(PursuitTest, StaysLevelWithThePlayersCarAndKeepsItsPlaceWithoutOne) {
    pursuit->transform().setPosition({-3.5f, 0.2f, 7.f});
    world.frames(1);
    EXPECT_FLOAT_EQ(pursuit->transform().position().z, 7.f); // no controller, no car
    auto& controller = world.spawn("VX_GamePlayHandler");
    auto& gp = controller.add<VX_GamePlayHandler>();
    auto& car = world.spawn("Car", {1.75f, 0.6f, 240.f});
    gp.player = &car;
    world.frames(1);
    // Only z is taken from the player: x stays -3.5 and y 0.2, though the car stands at 1.75 and
    // 0.6.
    EXPECT_EQ(pursuit->transform().position(), (engine::Vector3{-3.5f, 0.2f, 240.f}));
    car.transform().setPosition({0, 0, 260.f});
    world.frames(1);
    EXPECT_FLOAT_EQ(pursuit->transform().position().z, 260.f);
}

TEST_F(PursuitTest, TheCarCreatedLastIsTheSharedPursuitAndTakesTheSideItIsGiven) {
    auto& other = world.spawn("Other");
    auto& anim = other.add<engine::Animator>();
    anim.setController(sideController());
    // The fixture has already created one pursuit, so this second one has to replace it as the
    // shared instance.
    auto& second = other.add<MoveWithPlayerEnemyCar>();
    second.MainAnimator = &anim;
    EXPECT_EQ(MoveWithPlayerEnemyCar::Instance.get(), &second);
    // Both values are tried, so the bool must follow the argument back to false and not merely be
    // switched on.
    for (bool side : {true, false}) {
        MoveWithPlayerEnemyCar::Instance->StartSideAnimation(side);
        EXPECT_EQ(anim.getBool("LeftAnim"), side);
    }
}

} // namespace
