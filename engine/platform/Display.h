#pragma once
// What the app needs to show the game: the window (or an offscreen surface), the renderer as a
// system of the world, and the sound device in windowed runs. Escape presses the visible
// "PauseButton"; the sound pauses while the window is minimised; closing the window ends the run.
#include "engine/core/World.h"
#include "engine/platform/Window.h"

#include <memory>
#include <string>

namespace engine::platform {

class Display {
public:
    // Null with the reason when no window or GL context can be made.
    // `title` names the window (the game passes its name).
    static std::unique_ptr<Display> open(VideoMode mode, int width, int height, std::string* error = nullptr,
                                         const std::string& title = {});
    ~Display(); // after the world it was attached to

    // Adds the renderer (and in a window, the sound device) to the world's frame loop.
    void attach(World& world);
    // Reads input events before a frame. False once the player closed the window.
    bool pumpEvents();
    // Shows the finished frame.
    void present();
    // Writes the last frame as a PNG.
    bool screenshot(const std::string& path, std::string* error = nullptr) const;
    Window& window() { return *window_; }

private:
    Display() = default;
    std::unique_ptr<Window> window_;
    World* world_ = nullptr;
};

// The back key: clicks the shown "PauseButton" of the current screen. False when there is none.
bool pressPauseButton(World& world);

} // namespace engine::platform
