/*
 * Puts made-up SDL events into SDL's own queue, lets window->pumpEvents() read them and checks
 * what shows up in Input, the window's state and its signals. The fixture's helpers only queue an
 * event, so nothing changes until the test pumps. Input::endFrame() then separates one frame from
 * the next and drops the touches that have ended. The last test needs no window and calls
 * pressPauseButton() on a plain world.
 */
#include "GlFixture.h"

#include "engine/input/Input.h"
#include "engine/platform/Display.h"

#include <SDL2/SDL.h>

#include <vector>

using namespace engine;

namespace {
// Events as SDL would deliver them from the desk or the phone, through the real queue.
struct PumpFixture : GlFixture {
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        Input::reset();
        // SDL's queue belongs to the whole process: events left from opening the window or from an
        // earlier test would be pumped together with this test's own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { Input::reset(); }
    // SDL_PushEvent copies the event into the queue, so a pointer to this local copy is enough.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that matches the type:
        // e.motion for a move, e.button for a press or release.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        push(e);
    }
    static void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        push(e);
    }
    // Here x and y are fractions of the window from 0 to 1, as SDL reports fingers, while mouse()
    // takes window coordinates.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        push(e);
    }
};
} // namespace

TEST_F(PumpFixture, TheMouseActsAsATouchFromTheBottomLeft) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
    ASSERT_TRUE(window->pumpEvents());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    // The mouse comes in window units and a touch is in drawable pixels, so x is scaled by
    // drawable width over window width. y is scaled too and then flipped: with both sizes equal,
    // 40 from the top becomes the height minus 40.
    EXPECT_NEAR(Input::touch(0).position.x, 100.f * window->drawableWidth() / kW, 1.f);
    EXPECT_NEAR(Input::touch(0).position.y,
                float(window->drawableHeight()) - 40.f * window->drawableHeight() / kH, 1.f);
    EXPECT_TRUE(Input::mouseButtonDown(0));
    Input::endFrame();
    // The move and the release arrive in one pump; the touch must still be listed as Ended for
    // that frame and be gone only after endFrame().
    mouse(SDL_MOUSEMOTION, 120, 40);
    mouse(SDL_MOUSEBUTTONUP, 120, 40);
    window->pumpEvents();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    Input::endFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PumpFixture, FingersAreSeparateTouches) {
    finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f);
    window->pumpEvents();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_NE(Input::touch(0).fingerId, Input::touch(1).fingerId);
    Input::endFrame();
    finger(SDL_FINGERUP, 3, 0.25f, 0.5f);
    window->pumpEvents();
    Input::endFrame();
    // The lifted finger has left the list, so index 0 is now the finger that went down at 0.75 of
    // the width.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::touch(0).position.x, 0.75f * float(window->drawableWidth()), 1.f);
}

TEST_F(PumpFixture, ArrowKeysTiltLikeThePhone) {
    if (Input::accelerometerAvailable()) GTEST_SKIP() << "a real accelerometer drives the tilt here";
    struct Case {
        bool left, right;
        float x;
    };
    // The cases share one window and run in order; the last one leaves both keys up for the steps
    // below. Both arrows held cancel out to 0.
    for (const Case& c :
         {Case{true, false, -1.f}, Case{false, true, 1.f}, Case{true, true, 0.f}, Case{false, false, 0.f}}) {
        key(SDLK_LEFT, c.left);
        key(SDLK_RIGHT, c.right);
        window->pumpEvents();
        EXPECT_EQ(Input::acceleration().x, c.x) << c.left << c.right;
    }
    // A tilt set otherwise (automation's) holds while the keys stay as they are.
    Input::setAcceleration({0.4f, -1.f, 0.f});
    window->pumpEvents();
    window->pumpEvents();
    EXPECT_EQ(Input::acceleration().x, 0.4f);
    // A change of a key takes the tilt over again, so 0.4 gives way to -1.
    key(SDLK_LEFT, true);
    window->pumpEvents();
    EXPECT_EQ(Input::acceleration().x, -1.f);
    key(SDLK_LEFT, false);
}

TEST_F(PumpFixture, EscapeIsTheBackKeyAndQuitEndsThePump) {
    auto display = platform::Display::open(platform::VideoMode::Offscreen, kW, kH);
    ASSERT_EQ(display, nullptr); // one window at a time: the fixture's is open
    int backs = 0;
    auto token = window->backPressed.subscribe([&] { ++backs; });
    // A press with its release has to count as one step back, not two.
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    window->pumpEvents();
    EXPECT_EQ(backs, 1);
    // The handler refers to the local counter, so it is removed while the counter is still alive.
    window->backPressed.unsubscribe(token);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window->pumpEvents());
    EXPECT_TRUE(window->closeRequested());
}

TEST_F(PumpFixture, F11TogglesFullScreenAndAHiddenWindowTellsTheSound) {
    ASSERT_FALSE(window->fullscreen());
    // Only the press may toggle: if the release did too, each stroke would end where it began.
    key(SDLK_F11, true);
    key(SDLK_F11, false);
    window->pumpEvents();
    EXPECT_TRUE(window->fullscreen());
    key(SDLK_F11, true);
    key(SDLK_F11, false);
    window->pumpEvents();
    EXPECT_FALSE(window->fullscreen());

    std::vector<bool> hidden;
    auto token = window->minimizedChanged.subscribe([&](bool h) { hidden.push_back(h); });
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    };
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_HIDDEN); // the same hiding, told twice
    window->pumpEvents();
    EXPECT_TRUE(window->minimized());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    window->pumpEvents();
    EXPECT_FALSE(window->minimized());
    // Three events lead to two calls: true for the first hiding, none for its repeat, false for
    // the restore.
    EXPECT_EQ(hidden, (std::vector<bool>{true, false}));
    window->minimizedChanged.unsubscribe(token);
}

namespace {
// Stands in for the UI's button: same type name, same "Click" operation.
struct Button : Behaviour {
    int clicks = 0;
    static void describe(Operations<Button>& ops) { ops.operation("Click", &Button::Click); }
    void Click() { ++clicks; }
};
} // namespace

TEST(BackKey, ClicksOnlyAShownPauseButton) {
    TestWorld world;
    // False means that no button was pressed: first in an empty world, then in one whose only
    // button has another name.
    EXPECT_FALSE(platform::pressPauseButton(world));
    auto& other = world.spawn("PlayButton").add<Button>();
    EXPECT_FALSE(platform::pressPauseButton(world));
    auto& pause = world.spawn("PauseButton").add<Button>();
    EXPECT_TRUE(platform::pressPauseButton(world));
    EXPECT_EQ(pause.clicks, 1);
    EXPECT_EQ(other.clicks, 0);
    pause.gameObject().setActive(false); // the pause panel is up: Escape does nothing more
    EXPECT_FALSE(platform::pressPauseButton(world));
    EXPECT_EQ(pause.clicks, 1);
}
