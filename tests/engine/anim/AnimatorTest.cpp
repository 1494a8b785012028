/*
 * Runs an Animator over simulated frames and checks which state it is in, what its clips do to a
 * child object and which script operations their events call. The fixture supplies a car with an
 * Animator and a child; a test fills an AnimatorController with states and clips, hands it over
 * with setController and then lets world time pass. Clip events reach HeliEvents by operation
 * name, and two of its operations act back on the animator while it is playing.
 */
#include "engine/anim/Animator.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The operations a helicopter's clips call, counted.
struct HeliEvents : Behaviour {
    int infront = 0, fireOn = 0;
    float lastArg = 0.f;
    // Stays empty unless a test sets it; AgainCome and Infornt then leave the animator alone.
    Ref<Animator> animator;
    static void describe(Operations<HeliEvents>& ops) {
        // Clip events find an operation by this string, so it has to match the name given to
        // event() letter for letter.
        ops.operation("Infornt", &HeliEvents::Infornt)
            .operation("FireOn", &HeliEvents::FireOn)
            .operation("AgainCome", &HeliEvents::AgainCome);
    }
    void AgainCome() {
        // Needs a state named Hover in the controller under test.
        if (animator) animator->play("Hover");
    }
    void Infornt() {
        ++infront;
        if (animator) animator->setEnabled(false); // stops the flight where it is
    }
    void FireOn(float v) {
        ++fireOn;
        lastArg = v;
    }
};

// Makes a clip that moves the child Body along x from x0 at time 0 to x1 at the clip's end. With
// x0 equal to x1 it simply holds the child in place.
AnimationClipPtr slide(std::string name, float x0, float x1, float length = 1.f, bool loop = false) {
    auto c = std::make_shared<AnimationClip>(std::move(name), length, loop);
    c->position("Body", {{0.f, {x0, 0, 0}}, {length, {x1, 0, 0}}});
    return c;
}

// The members depend on their order: the world has to exist before it spawns anything, and the car
// before the body that is parented to it. The child's name is the path that the clips' tracks look
// up.
struct AnimatorTest : ::testing::Test {
    TestWorld world;
    GameObject& car = world.spawn("Car");
    GameObject& body = world.spawn("Body", {}, &car.transform());
    Animator& anim = car.add<Animator>();
    float bodyX() const { return body.transform().localPosition().x; }
};

} // namespace

TEST_F(AnimatorTest, BoolSwitchesStatesAndTheClipPosesTheChild) {
    auto c = std::make_shared<AnimatorController>();
    c->parameter("LeftAnim", ParameterType::Bool);
    int idle = c->addState("Idle", slide("idle", 0, 0));
    int left = c->addState("Left", slide("left", 0, -4));
    c->transition(idle, left, {{"LeftAnim", ConditionMode::If}});
    c->transition(left, idle, {{"LeftAnim", ConditionMode::IfNot}});
    anim.setController(c);

    world.frames(5);
    EXPECT_EQ(anim.currentStateName(), "Idle");
    ASSERT_TRUE(anim.call("SetBool", {Value(std::string("LeftAnim")), Value(true)})); // as a script would
    // Two seconds outlast the one-second clip, so the pose checked below is the one after its end.
    world.advance(2.0);
    EXPECT_EQ(anim.currentStateName(), "Left");
    EXPECT_FLOAT_EQ(bodyX(), -4.f); // held at the end of a one-shot clip
    anim.setBool("LeftAnim", false);
    world.frames(2);
    EXPECT_EQ(anim.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(bodyX(), 0.f);
}

TEST_F(AnimatorTest, TriggerMovesOneStateAndIsUsedUp) {
    auto c = std::make_shared<AnimatorController>();
    c->parameter("Change", ParameterType::Trigger);
    int a = c->addState("A"), b = c->addState("B"), d = c->addState("C");
    c->transition(a, b, {{"Change", ConditionMode::If}});
    c->transition(b, d, {{"Change", ConditionMode::If}});
    anim.setController(c);
    world.frame();
    anim.setTrigger("Change");
    // Setting a trigger only raises it; it reads true until a transition takes it during a frame.
    EXPECT_EQ(anim.parameterValues().values.at(0).second, Dyn(true));
    // Were the trigger still up after A to B, one of these ten frames would carry the state on to
    // C.
    world.frames(10);
    EXPECT_EQ(anim.currentStateName(), "B");
    EXPECT_EQ(anim.parameterValues().values.at(0).second, Dyn(false));
    anim.setTrigger("Change");
    world.frame();
    EXPECT_EQ(anim.currentStateName(), "C");
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanUseIt) {
    auto c = std::make_shared<AnimatorController>();
    c->parameter("Change", ParameterType::Trigger);
    int a = c->addState("A", slide("a", 0, 1, 1.f)), b = c->addState("B");
    c->transition(a, b, {{"Change", ConditionMode::If}}, 1.f); // only after A has played through
    anim.setController(c);
    world.frame();
    anim.setTrigger("Change");
    // A lasts one second. At about 0.5 s the trigger is up but the transition may not leave yet;
    // 0.6 s more passes the end, and the waiting trigger is used without being set again.
    world.advance(0.5);
    EXPECT_EQ(anim.currentStateName(), "A");
    world.advance(0.6);
    EXPECT_EQ(anim.currentStateName(), "B");
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeWithTheirArgument) {
    auto& heli = car.add<HeliEvents>();
    auto clip = std::make_shared<AnimationClip>("fly", 2.f);
    // The arguments are an int and a float, and both arrive at FireOn as a float.
    clip->event(0.f, "FireOn", 2).event(1.5f, "FireOn", 0.25f).event(1.9f, "NoSuchOperation");
    auto c = std::make_shared<AnimatorController>();
    c->addState("Fly", clip);
    anim.setController(c);

    world.frame();
    EXPECT_EQ(heli.fireOn, 1); // the event at time 0 fires as the state starts
    EXPECT_FLOAT_EQ(heli.lastArg, 2.f);
    // One frame plus 1.4 s stops just short of the event at 1.5 s, and the next 0.2 s carries the
    // time over it.
    world.advance(1.4);
    EXPECT_EQ(heli.fireOn, 1);
    world.advance(0.2);
    EXPECT_EQ(heli.fireOn, 2);
    EXPECT_FLOAT_EQ(heli.lastArg, 0.25f);
    world.advance(3.0); // the clip is over: nothing fires again
    EXPECT_EQ(heli.fireOn, 2);
    // An event that no operation answers is logged, and the animator carries on.
    EXPECT_TRUE(logging::contains("NoSuchOperation has no receiver"));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventEveryLoop) {
    auto& heli = car.add<HeliEvents>();
    auto clip = std::make_shared<AnimationClip>("hover", 1.f, true);
    clip->event(0.5f, "FireOn", 1);
    auto c = std::make_shared<AnimatorController>();
    c->addState("Hover", clip);
    anim.setController(c);
    // The event falls at 0.5, 1.5 and 2.5 s; the next, at 3.5 s, is out of reach.
    world.advance(3.2);
    EXPECT_EQ(heli.fireOn, 3);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndResumesFromThere) {
    auto& heli = car.add<HeliEvents>();
    // Lets Infornt switch the animator off from inside the clip's own event.
    heli.animator = anim;
    auto clip = std::make_shared<AnimationClip>("approach", 4.f);
    clip->position("Body", {{0.f, {0, 0, 0}}, {4.f, {8, 0, 0}}});
    clip->event(1.f, "Infornt");
    auto c = std::make_shared<AnimatorController>();
    c->addState("Approach", clip);
    anim.setController(c);

    world.advance(2.0);
    EXPECT_EQ(heli.infront, 1);
    EXPECT_FALSE(anim.enabled());
    const float frozen = bodyX();
    // The body moves 8 units in 4 s, so 2 units a second. The event at 1 s stops it near x = 2,
    // although 2 s have passed; a disabled animator that kept counting time would jump ahead on
    // being enabled.
    EXPECT_NEAR(frozen, 2.f, 0.1f);
    world.advance(2.0);
    EXPECT_FLOAT_EQ(bodyX(), frozen);
    anim.setEnabled(true);
    world.advance(1.0);
    EXPECT_NEAR(bodyX(), frozen + 2.f, 0.1f);
    EXPECT_EQ(heli.infront, 1); // its time passed already
}

TEST_F(AnimatorTest, ClipSwitchesChildrenOnAndOff) {
    auto clip = std::make_shared<AnimationClip>("blink", 1.f, true);
    clip->active("Body", {{0.f, true}, {0.5f, false}});
    auto c = std::make_shared<AnimatorController>();
    c->addState("Blink", clip);
    anim.setController(c);
    // The checks fall at 0.25, 0.75 and 1.25 s. The last wraps to 0.25 in the second loop, where
    // the key at 0 switches the body on again.
    world.advance(0.25);
    EXPECT_TRUE(body.activeSelf());
    world.advance(0.5);
    EXPECT_FALSE(body.activeSelf());
    world.advance(0.5);
    EXPECT_TRUE(body.activeSelf());
}

TEST_F(AnimatorTest, TransitionWithoutConditionsLeavesWhenTheClipHasPlayed) {
    auto c = std::make_shared<AnimatorController>();
    int intro = c->addState("Intro", slide("intro", 0, 1, 0.5f));
    int idle = c->addState("Idle");
    int done = c->addState("Done");
    c->transition(intro, idle, {});
    c->transition(idle, done, {}); // a state without a clip counts as one second
    anim.setController(c);
    // Intro lasts half a second: 0.4 s is still inside it, 0.6 s is past it. The 1.1 s after that
    // outlasts the one second Idle is given.
    world.advance(0.4);
    EXPECT_EQ(anim.currentStateName(), "Intro");
    world.advance(0.2);
    EXPECT_EQ(anim.currentStateName(), "Idle");
    world.advance(1.1);
    EXPECT_EQ(anim.currentStateName(), "Done");
}

TEST_F(AnimatorTest, EventThatChangesTheStateEndsTheOldClipsEvents) {
    auto& heli = car.add<HeliEvents>();
    heli.animator = anim;
    auto destroy = std::make_shared<AnimationClip>("destroy", 2.f);
    // Two events share the time 0.5, and AgainCome, added first, changes the state. The FireOn
    // beside it must then be dropped along with the one at 1.5 s, which is why the count stays at
    // 0.
    destroy->event(0.5f, "AgainCome").event(0.5f, "FireOn", 1).event(1.5f, "FireOn", 1);
    auto c = std::make_shared<AnimatorController>();
    c->addState("Destroy", destroy);
    c->addState("Hover", slide("hover", 0, 0));
    anim.setController(c);
    world.advance(3.0);
    EXPECT_EQ(anim.currentStateName(), "Hover");
    EXPECT_EQ(heli.fireOn, 0);
}
