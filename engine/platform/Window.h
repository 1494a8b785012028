#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context, resizable and high-DPI aware. With
// VideoMode::Offscreen it renders without a display through SDL's offscreen driver. The event
// pump feeds engine::Input: the mouse acts as a touch, fingers are touches, the arrow keys tilt
// like an accelerometer (a real one is used when the device has one), F11 toggles full screen.
#include "engine/core/Event.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::platform {

enum class VideoMode { Window, Offscreen };

class Window {
public:
    // Null, with the reason in `error`, when no window or GL context can be made.
    static std::unique_ptr<Window> create(VideoMode mode, int width, int height, std::string* error = nullptr,
                                          const std::string& title = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every waiting event into Input. False once the player closed the window.
    bool pumpEvents();
    void swap();
    void toggleFullscreen();

    VideoMode mode() const { return mode_; }
    bool closeRequested() const { return closed_; }
    bool minimized() const { return minimized_; }
    bool fullscreen() const;
    // True when SDL found no display and fell back to drawing offscreen.
    bool noDisplay() const { return noDisplay_; }
    // Size in pixels of what GL draws to (larger than the window size on high-DPI screens).
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }

    // Escape: the game's back / pause key.
    Event<> backPressed;
    // Minimised or restored: sound pauses while the window is hidden.
    Event<bool> minimizedChanged;

    // True while some window exists in this process.
    static Window* current();

private:
    Window() = default;
    void updateSize();
    void tiltFromKeys();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* accelerometer_ = nullptr;
    VideoMode mode_ = VideoMode::Window;
    bool closed_ = false;
    bool minimized_ = false;
    bool noDisplay_ = false;
    bool mouseDown_ = false;
    bool leftKey_ = false, rightKey_ = false;
    bool keysTilted_ = false; // the keys' tilt has been set once
    float keyTilt_ = 0.f;
    int drawW_ = 0, drawH_ = 0;
};

} // namespace engine::platform
