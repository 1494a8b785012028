/*
 * Ties a window to a game world. The window comes first, and with it a current GL context;
 * attach() then starts the renderer on that context and, in windowed runs, the sound device. After
 * that each frame is pumpEvents(), the world's own work, then present(). Events flow from the
 * window to the world through the two subscriptions made in attach(), which hold on to the world,
 * so events must not be pumped once it is gone.
 */
#include "engine/platform/Display.h"

#include "engine/audio/sdl/SoundDevice.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine::platform {

std::unique_ptr<Display> Display::open(VideoMode mode, int width, int height, std::string* error,
                                       const std::string& title) {
    auto w = Window::create(mode, width, height, error, title);
    if (!w) return nullptr;
    std::unique_ptr<Display> d(new Display());
    d->window_ = std::move(w);
    return d;
}

// The world (with its renderer and sound device) goes before the display, which closes the
// window and its context last.
Display::~Display() = default;

void Display::attach(World& world) {
    world_ = &world;
    auto& renderer = world.system<gl::GlRenderer>();
    std::string error;
    // A renderer that fails to start is logged and attach() carries on, so the events are still
    // connected.
    if (!renderer.init(&error)) log("Renderer: " + error);
    if (window_->mode() == VideoMode::Window && window_->noDisplay())
        log("Window: no display found, so the game draws offscreen and nothing is shown");
    if (window_->mode() == VideoMode::Window) {
        auto& sound = world.system<audio::SoundDevice>();
        if (!sound.open(&error)) log("Sound: " + error + "; playing without sound");
        window_->minimizedChanged.subscribe([&sound](bool hidden) { sound.setSuspended(hidden); });
    }
    window_->backPressed.subscribe([this] {
        if (world_) pressPauseButton(*world_);
    });
}

bool pressPauseButton(World& world) {
    GameObject* go = world.find("PauseButton");
    // A hidden button counts as none, so Escape does nothing on such a screen.
    if (!go || !go->activeInHierarchy()) return false;
    // Through the button's operation table, as a tap on it would.
    for (const auto& c : go->components())
        if (c->typeInfo().isA("Button") && c->isActiveAndEnabled()) return c->call("Click");
    return false;
}

bool Display::pumpEvents() { return window_->pumpEvents(); }

void Display::present() {
    // Offscreen runs have no one to show the frame to, so the swap is skipped.
    if (window_->mode() == VideoMode::Window) window_->swap();
}

bool Display::screenshot(const std::string& path, std::string* error) const {
    auto* r = world_ ? world_->findSystem<gl::GlRenderer>() : nullptr;
    if (!r) {
        if (error) *error = "no renderer";
        return false;
    }
    return r->screenshot(path, error);
}

} // namespace engine::platform
