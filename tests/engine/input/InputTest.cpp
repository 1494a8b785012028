/*
 * Feeds raw key, mouse, touch and tilt events into Input and checks what game code gets back. In
 * most tests the events go in between frames, world.frame() runs the reader's update, and the
 * assertions then look at what that update copied out, so a value is only as fresh as the last
 * frame. Input is static state shared by all tests, so the fixture resets it before and after each
 * one.
 */
#include "engine/input/Input.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Records what game code sees of the inputs during its update.
struct Reader : Behaviour {
    bool spaceDown = false, spaceUp = false, space = false, clickDown = false;
    int touches = 0;
    TouchPhase firstPhase = TouchPhase::Stationary;
    void update() override {
        spaceDown = Input::keyDown(Key::Space);
        spaceUp = Input::keyUp(Key::Space);
        space = Input::key(Key::Space);
        clickDown = Input::mouseButtonDown(0);
        touches = Input::touchCount();
        // Guarded because there may be no touch 0; the last phase seen therefore stays here after
        // the touches are gone.
        if (touches > 0) firstPhase = Input::touch(0).phase;
    }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
    TestWorld world;
    // Declared after world because members initialise in order and this one spawns into it.
    Reader& reader = world.spawn("Reader").add<Reader>();
};

} // namespace

TEST_F(InputTest, KeyFedBeforeAFrameIsDownForThatWholeFrameOnly) {
    world.frame();
    Input::setKey(Key::Space, true);
    world.frame();
    EXPECT_TRUE(reader.spaceDown);
    EXPECT_TRUE(reader.space);
    world.frame();
    EXPECT_FALSE(reader.spaceDown);
    EXPECT_TRUE(reader.space);
    Input::setKey(Key::Space, false);
    world.frame();
    EXPECT_TRUE(reader.spaceUp);
    world.frame();
    EXPECT_FALSE(reader.spaceUp);
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreBothSeen) {
    world.frame();
    Input::setKey(Key::Space, true);
    // Both edges must survive until the next frame, though the key is already up by then and reads
    // as not held.
    Input::setKey(Key::Space, false);
    Input::setMouseButton(0, true);
    Input::setMouseButton(0, false);
    world.frame();
    EXPECT_TRUE(reader.spaceDown);
    EXPECT_TRUE(reader.spaceUp);
    EXPECT_FALSE(reader.space);
    EXPECT_TRUE(reader.clickDown);
}

TEST_F(InputTest, TouchBeginsMovesEndsAndLeaves) {
    world.frame();
    Input::touchDown(3, {100, 50});
    world.frame();
    EXPECT_EQ(reader.touches, 1);
    EXPECT_EQ(reader.firstPhase, TouchPhase::Began);
    world.frame();
    EXPECT_EQ(reader.firstPhase, TouchPhase::Stationary);
    Input::touchMove(3, {130, 50});
    Input::touchMove(3, {140, 60});
    // Both moves add up from where the touch stood at the last frame: 140 - 100 = 40 and 60 - 50 =
    // 10.
    EXPECT_EQ(Input::touch(0).deltaPosition, Vector2(40, 10));
    world.frame();
    EXPECT_EQ(reader.firstPhase, TouchPhase::Moved);
    Input::touchUp(3, {140, 60});
    world.frame();
    EXPECT_EQ(reader.firstPhase, TouchPhase::Ended);
    world.frame();
    EXPECT_EQ(reader.touches, 0);
}

TEST_F(InputTest, QuickTapWithinOneFrameShowsAsAnEndedTouch) {
    Input::touchDown(0, {10, 10});
    Input::touchUp(0, {10, 10});
    // The reader never sees Began for such a tap, so game code waiting for that phase alone would
    // miss it.
    world.frame();
    EXPECT_EQ(reader.touches, 1);
    EXPECT_EQ(reader.firstPhase, TouchPhase::Ended);
}

TEST_F(InputTest, AxesReadKeysAndTilt) {
    Input::setKey(Key::Left, true);
    Input::setKey(Key::Up, true);
    // Beyond full tilt on purpose: 1.7 must read as 1.
    Input::setAcceleration({1.7f, 0, -1});
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), -1.f);
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), 1.f);
    EXPECT_FLOAT_EQ(Input::axis("Tilt"), 1.f);
    EXPECT_FLOAT_EQ(Input::axis("NoSuchAxis"), 0.f);
    // Left is still held, so the two keys cancel: -1 + 1 = 0.
    Input::setKey(Key::Right, true);
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0.f);
}
