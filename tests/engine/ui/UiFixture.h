#pragma once
// A small screen-space UI for tests: a canvas at the reference size and helpers to add elements.
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

// The operations buttons are bound to, counted.
struct MenuCalls : engine::Behaviour {
    int play = 0, fire = 0, released = 0;
    int lastLevel = 0;
    static void describe(engine::Operations<MenuCalls>& ops) {
        ops.operation("Play", &MenuCalls::Play)
            .operation("SelectLevel", &MenuCalls::SelectLevel)
            .operation("IsFirePress", &MenuCalls::IsFirePress)
            .operation("IsFireRelease", &MenuCalls::IsFireRelease);
    }
    void Play() { ++play; }
    void SelectLevel(int n) { lastLevel = n; }
    void IsFirePress() { ++fire; }
    void IsFireRelease() { ++released; }
};

struct UiFixture : ::testing::Test {
    TestWorld world;
    engine::GameObject& canvasObject = world.spawn("Canvas");
    engine::Canvas& canvas = canvasObject.add<engine::Canvas>();
    MenuCalls& calls = world.spawn("Menu").add<MenuCalls>();

    UiFixture() { engine::Screen::setSize(1280, 720); }
    ~UiFixture() override {
        engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // A panel of `size` centred at `pos` (canvas units from the centre).
    engine::GameObject& panel(std::string name, engine::Vector2 pos, engine::Vector2 size,
                              engine::GameObject* parent = nullptr) {
        auto& go = world.spawn(std::move(name), {}, &(parent ? *parent : canvasObject).transform());
        go.add<engine::RectTransform>().at(pos).sized(size);
        go.add<engine::Image>();
        return go;
    }
    engine::Button& button(std::string name, engine::Vector2 pos, engine::Vector2 size = {200, 80},
                           engine::GameObject* parent = nullptr) {
        return panel(std::move(name), pos, size, parent).add<engine::Button>();
    }
    engine::UiSystem& ui() { return world.system<engine::UiSystem>(); }
    // A screen point from canvas units measured from the centre (the canvas is at scale 1).
    static engine::Vector2 at(engine::Vector2 p) { return {640 + p.x, 360 + p.y}; }
    void tap(engine::Vector2 p, int finger = 0) {
        ui().pointerDown(finger, at(p));
        ui().pointerUp(finger, at(p));
    }
};
