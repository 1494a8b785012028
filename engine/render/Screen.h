#pragma once
// The size of the game's screen in pixels. The window sets it; headless runs keep the default.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below one pixel are taken as one.
    static void setSize(int width, int height);
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
};

} // namespace engine
