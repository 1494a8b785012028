/*
 * Opens the single SDL window with its OpenGL ES context and turns SDL events into the state the
 * game reads from Input and Screen. create() must succeed before anything else, and it refuses a
 * second window while g_current is set. Once per frame pumpEvents() drains the queue, converting
 * positions to drawable pixels with a bottom-left origin, and finishes by deriving a tilt from the
 * arrow keys when there is no accelerometer. Minimising and Escape go out as events to
 * subscribers, while closing is remembered and returned.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

namespace engine::platform {
namespace {
// Set as the last step of a successful create() and cleared by the destructor, so a failed attempt
// does not block the next one.
Window* g_current = nullptr;
// The mouse is finger 0's stand-in; real fingers get ids above it.
constexpr int kMouseFinger = 0;
constexpr int kFingerBase = 1;

// Returns false for a key the game does not use and leaves `out` unset, so the caller must check
// the result before reading it.
bool mapKey(SDL_Keycode k, Key& out) {
    switch (k) {
    case SDLK_LEFT:
        out = Key::Left;
        return true;
    case SDLK_RIGHT:
        out = Key::Right;
        return true;
    case SDLK_UP:
        out = Key::Up;
        return true;
    case SDLK_DOWN:
        out = Key::Down;
        return true;
    case SDLK_SPACE:
        out = Key::Space;
        return true;
    case SDLK_ESCAPE:
        out = Key::Escape;
        return true;
    case SDLK_F11:
        out = Key::F11;
        return true;
    case SDLK_RETURN:
        out = Key::Return;
        return true;
    default:
        return false;
    }
}
// Mesa's EGL library and software driver are loaded when the first context is made and unloaded
// when the display closes, taking with them what they still hold. Kept loaded for the whole run,
// a window can be closed and reopened (tests, full-screen changes) without reloading the driver,
// and what they hold stays theirs instead of showing up as leaks of the game.
void keepGlDriverLoaded() {
    // The static's initialiser runs once per process, so later windows skip the loading.
    // RTLD_NODELETE is what keeps a library mapped even after its other users close it.
    static const bool once = [] {
        for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE); // absent on other systems: nothing to keep
        return true;
    }();
    (void)once;
}
} // namespace

Window* Window::current() { return g_current; }

std::unique_ptr<Window> Window::create(VideoMode mode, int width, int height, std::string* error,
                                       const std::string& title) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return std::unique_ptr<Window>();
    };
    if (g_current) {
        if (error) *error = "a window is already open";
        return nullptr;
    }
    keepGlDriverLoaded();
    // SDL picks its video driver while the subsystem starts, so this hint has to be set before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, mode == VideoMode::Offscreen ? "offscreen" : "");
    // pumpEvents() makes touches out of the mouse itself; SDL doing so too would report each press
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive once, as fingers
    // Sensors are optional: if starting with them fails, a second try goes without, and the arrow
    // keys supply the tilt.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR) != 0 &&
        SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail("cannot start SDL video");
    if (const char* driver = SDL_GetCurrentVideoDriver();
        mode == VideoMode::Window && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
        log("Window: no display found, so the game draws offscreen and nothing is shown");
    // These describe the context wanted and must be set before the window is created, because SDL
    // reads them then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    std::unique_ptr<Window> w(new Window());
    w->mode_ = mode;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Also true when VideoMode::Offscreen was asked for, so a caller looking for a missing display
    // has to check mode() as well.
    w->noDisplay_ = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR);
        return fail("cannot open a window");
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        // The text is copied before the cleanup, whose own SDL calls could replace the error.
        std::string reason = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR);
        if (error) *error = reason;
        return nullptr;
    }
    // The frame limiter paces frames; vsync would fight it.
    SDL_GL_SetSwapInterval(0);
    // The screen never dims while playing.
    SDL_DisableScreenSaver();
    // Takes the first accelerometer listed and tries no other. If it cannot be opened the pointer
    // stays null, which leaves tilting to the arrow keys.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            w->accelerometer_ = SDL_SensorOpen(i);
            break;
        }
    Input::setAccelerometerAvailable(w->accelerometer_ != nullptr);
    w->updateSize();
    g_current = w.get();
    return w;
}

// The context goes before the window it was made for, and SDL's subsystems stop last because the
// calls above still need them. The comparison with g_current matters when create() fails, as that
// object was never made current.
Window::~Window() {
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR);
    if (g_current == this) g_current = nullptr;
}

// Falls back to the window size when SDL reports an empty drawable. Screen is told here, so each
// path that changes the size has to come through this method.
void Window::updateSize() {
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    if (drawW_ <= 0 || drawH_ <= 0) SDL_GetWindowSize(window_, &drawW_, &drawH_);
    Screen::setSize(drawW_, drawH_);
}

bool Window::fullscreen() const {
    // The desktop full-screen value is made of several bits, one of them shared with ordinary full
    // screen. Comparing against the whole mask avoids taking one for the other.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Refreshed at once, so the new size is known without waiting for SDL's resize event.
    updateSize();
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::tiltFromKeys() {
    if (accelerometer_) return;
    // Held arrows tilt fully, as a phone held at an angle would. Only as the arrows change: a tilt
    // set otherwise (by automation) stays until a key moves it.
    const float x = (rightKey_ ? 1.f : 0.f) - (leftKey_ ? 1.f : 0.f);
    // keyTilt_ starts at 0, the same as no arrow held, so keysTilted_ is needed to let the first
    // call through and set the upright {0, -1, 0}. Later, right alone gives x = 1, left alone -1,
    // and both together 0.
    if (keysTilted_ && x == keyTilt_) return;
    keysTilted_ = true;
    keyTilt_ = x;
    Input::setAcceleration({x, -1.f, 0.f});
}

bool Window::pumpEvents() {
    SDL_Event e;
    // Pixels of the drawable from window coordinates (they differ on high-DPI screens); the
    // game's screen origin is bottom-left.
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    // With an 800x600 window and a 1600x1200 drawable, both scales are 2, so the point (100, 50)
    // becomes (200, 1200 - 100) = (200, 1100). A window side of zero uses scale 1 instead of
    // dividing by it.
    auto toScreen = [&](float x, float y) {
        float sx = winW > 0 ? float(drawW_) / float(winW) : 1.f,
              sy = winH > 0 ? float(drawH_) / float(winH) : 1.f;
        return Vector2(x * sx, float(drawH_) - y * sy);
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                updateSize();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // SDL may send both minimised and hidden for one action; the flag lets only the
                // first through. It is assigned before raise() runs, so a subscriber calling
                // minimized() already sees the new state.
                if (!minimized_) minimizedChanged.raise(minimized_ = true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN) {
                if (minimized_) minimizedChanged.raise(minimized_ = false);
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                closed_ = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events SDL made from a finger are dropped, since that finger arrives as its
            // own event below.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Vector2 p = toScreen(float(e.button.x), float(e.button.y));
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::setMousePosition(p);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Input::setMouseButton(button, down);
            if (button == 0) {
                // mouseDown_ keeps touches paired: a repeated press does not start a second touch,
                // and a release without a press ends none.
                if (down && !mouseDown_) Input::touchDown(kMouseFinger, p);
                if (!down && mouseDown_) Input::touchUp(kMouseFinger, p);
                mouseDown_ = down;
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vector2 p = toScreen(float(e.motion.x), float(e.motion.y));
            Input::setMousePosition(p);
            if (mouseDown_) Input::touchMove(kMouseFinger, p);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are 0..1 of the window.
            Vector2 p(e.tfinger.x * float(drawW_), (1.f - e.tfinger.y) * float(drawH_));
            // SDL's finger ids are wider than int, so the low 16 bits are kept and moved past the
            // mouse: id 0 becomes 1 and 65535 becomes 65536.
            int id = kFingerBase + int(e.tfinger.fingerId & 0xFFFF);
            if (e.type == SDL_FINGERDOWN)
                Input::touchDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                Input::touchMove(id, p);
            else
                Input::touchUp(id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat is ignored, so holding F11 toggles once and holding Escape raises
            // backPressed once.
            if (e.key.repeat) break;
            Key k;
            if (!mapKey(e.key.keysym.sym, k)) break;
            Input::setKey(k, down);
            if (k == Key::Left) leftKey_ = down;
            if (k == Key::Right) rightKey_ = down;
            if (down && k == Key::F11) toggleFullscreen();
            if (down && k == Key::Escape) backPressed.raise();
            break;
        }
        case SDL_SENSORUPDATE: {
            // Android reports m/s^2; the game reads tilt in units of g with x to the right.
            const float* d = e.sensor.data;
            // Dividing by standard gravity turns 9.80665 into 1, and half of that into 0.5.
            Input::setAcceleration(
                {d[0] / SDL_STANDARD_GRAVITY, d[1] / SDL_STANDARD_GRAVITY, d[2] / SDL_STANDARD_GRAVITY});
            break;
        }
        default:
            break;
        }
    }
    // Done after the queue is empty, so several arrow changes in one batch give a single tilt from
    // the final key state.
    tiltFromKeys();
    // closed_ is not reset anywhere, so after the first false each later call returns false too.
    return !closed_;
}

} // namespace engine::platform
