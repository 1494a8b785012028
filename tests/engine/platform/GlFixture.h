#pragma once
// An offscreen window with a GL context for the whole test program, and a world whose frames
// the renderer draws at 320x240. Tests skip only when this machine cannot make a context at all.
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

struct GlFixture : ::testing::Test {
    static constexpr int kW = 320, kH = 240;
    static inline std::unique_ptr<engine::platform::Window> window;
    static inline std::string windowError;

    static void SetUpTestSuite() {
        if (!window)
            window = engine::platform::Window::create(engine::platform::VideoMode::Offscreen, kW, kH,
                                                      &windowError);
    }

    TestWorld world;
    engine::gl::GlRenderer* renderer = nullptr;

    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL context on this machine: " << windowError;
        engine::Screen::setSize(kW, kH);
        renderer = &world.system<engine::gl::GlRenderer>();
        std::string error;
        ASSERT_TRUE(renderer->init(&error)) << error;
    }

    struct Pixel {
        int r, g, b, a;
    };
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    // Draws one frame and keeps its pixels.
    void draw() {
        world.frame();
        ASSERT_TRUE(renderer->readPixels(pixels, width, height));
    }
    // x from the left, y from the top.
    Pixel at(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};
