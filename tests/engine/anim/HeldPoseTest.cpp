// A clip held at one time (ended, or its animator at speed 0) leaves its pose alone while nothing
// else touches it, and poses again whatever was moved, shown or hidden meanwhile, as every frame
// of the clip would.
#include "engine/anim/Animator.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace engine;

namespace {

constexpr Vector3 kDown{0, -0.5f, 0};

// Moves the pane when it wakes, as a gunner leaning out of the window would push it.
struct Shove : Behaviour {
    Ref<Transform> pane;
    void onEnable() override {
        if (auto* p = pane.get()) p->setLocalPosition({3, 3, 3});
    }
};

// A car window that winds down in a second and shows its gunner once it is open.
struct Window {
    TestWorld world;
    GameObject& car = world.spawn("Car");
    GameObject& pane = world.spawn("Pane", {}, &car.transform());
    GameObject& gunner = world.spawn("Gunner", {}, &car.transform());
    Animator& anim = car.add<Animator>();

    Window() {
        world.makeCurrent();
        gunner.setActive(false);
        gunner.add<Shove>();
        auto clip = std::make_shared<AnimationClip>("WindowDown", 1.f, false);
        clip->position("Pane", {{0.f, {}}, {1.f, kDown}});
        clip->rotation("Pane", {{0.f, {}}, {1.f, {0, 0, 10}}});
        clip->active("Gunner", {{0.f, false}, {1.f, true}});
        auto c = std::make_shared<AnimatorController>();
        c->addState("WindowDown", clip);
        anim.setController(c);
    }
    bool paneDown() const {
        return pane.transform().localPosition() == kDown &&
               pane.transform().localRotation() == Quaternion::euler(0, 0, 10).normalized();
    }
};

struct Meddle {
    const char* what;
    std::function<void(Window&)> apply;
    bool rewrites; // the clip has to pose again
};

const Meddle kMeddles[] = {
    {"nothing", [](Window&) {}, false},
    {"the pane moved",
     [](Window& w) {
         w.pane.transform().setLocalPosition({1, 1, 1});
     },
     true},
    {"the pane turned",
     [](Window& w) {
         w.pane.transform().setLocalEulerAngles({0, 45, 0});
     },
     true},
    {"the pane set to where it is", [](Window& w) { w.pane.transform().setLocalPosition(kDown); }, true},
    {"the gunner hidden", [](Window& w) { w.gunner.setActive(false); }, true},
    {"the car driven on",
     [](Window& w) {
         w.car.transform().setPosition({0, 0, 40});
     },
     false},
};

} // namespace

TEST(HeldPose, AnEndedClipPosesAgainOnlyWhatWasTouched) {
    for (const auto& m : kMeddles) {
        SCOPED_TRACE(m.what);
        Window w;
        w.world.advance(1.5); // wound down, gunner out
        ASSERT_TRUE(w.paneDown());
        ASSERT_TRUE(w.gunner.activeSelf());
        m.apply(w);
        const auto before = w.pane.transform().localPoseVersion();
        w.world.frames(3);
        EXPECT_TRUE(w.paneDown());
        EXPECT_TRUE(w.gunner.activeSelf());
        // Posed again after a meddling, never while everything stays as the clip left it.
        EXPECT_EQ(w.pane.transform().localPoseVersion() != before, m.rewrites);
    }
}

// The frame the clip shows the gunner, its script shoves the pane after the clip posed it: the
// next frame poses the pane again, as a clip still playing would.
TEST(HeldPose, WhatAScriptWokenByTheClipMovesIsPosedAgain) {
    Window w;
    w.gunner.getComponent<Shove>()->pane = &w.pane.transform();
    for (int i = 0; i < 200 && !w.gunner.activeSelf(); ++i)
        w.world.frame();
    ASSERT_TRUE(w.gunner.activeSelf());
    EXPECT_EQ(w.pane.transform().localPosition(), Vector3(3, 3, 3));
    w.world.frame();
    EXPECT_TRUE(w.paneDown());
}

TEST(HeldPose, AStoppedAnimatorHoldsMidwayAndPosesAgainWhatWasMoved) {
    Window w;
    w.world.advance(0.5);
    w.anim.speed = 0.f;
    w.world.frame();
    const Vector3 midway = w.pane.transform().localPosition();
    EXPECT_GT(midway.y, kDown.y);
    EXPECT_LT(midway.y, 0.f);
    const auto before = w.pane.transform().localPoseVersion();
    w.world.frames(3);
    EXPECT_EQ(w.pane.transform().localPoseVersion(), before);
    w.pane.transform().setLocalPosition({2, 2, 2});
    w.world.frame();
    EXPECT_EQ(w.pane.transform().localPosition(), midway);
}
