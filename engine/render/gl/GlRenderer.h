#pragma once
// Draws the world with OpenGL ES 3: every enabled camera by depth (sky gradient, lit and fogged
// meshes, static batches, line ribbons, particles as camera-facing quads), then the camera
// effects (bloom, motion blur, lens flares), then the UI canvases and the immediate-mode GUI on
// top. It needs a current GL context (the window's); without one it draws nothing and says so
// once. The last finished frame stays readable for screenshots.
#include "engine/core/World.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;
};

class GlRenderer : public System {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Sets up programs and buffers on the current context; false with the reason otherwise.
    bool init(std::string* error = nullptr);
    bool ready() const;

    void render() override;   // the 3D scene of every camera
    void afterGUI() override; // effects, UI, and the frame to the window

    // The size frames are drawn at; defaults to the screen size.
    void setSize(int width, int height);
    int width() const;
    int height() const;

    // The last finished frame, RGBA rows from the top.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Writes the last finished frame as a PNG. False with the reason when there is none or the
    // file cannot be written.
    bool screenshot(const std::string& path, std::string* error = nullptr) const;

    const FrameStats& stats() const;
    // Draws into the window's framebuffer too (off for tests and benchmarks without a display).
    void setPresent(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::gl
