// The fire buttons at the bottom right: the left and the right machine gun, held to fire, and the
// missile button with its recharge strip and bar, in the layout for tilt steering (low on the left,
// where no steering buttons are needed) or for button steering (above the guns).
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/combat/GunHandle.h"
#include "game/combat/GunHandle1.h"
#include "game/combat/GunHandle2.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace content::gameplay {
namespace {
const engine::Vector2 kGunSize{150, 150};
const engine::Vector2 kLeftGunAt{-320, 110};
const engine::Vector2 kRightGunAt{-140, 110};
const engine::Vector2 kMissileSize{130, 130};
const engine::Vector2 kMissileButtonLayoutAt{-140, 325}; // above the right gun and the shoot-here hint
const engine::Vector2 kMissileTiltLayoutAt{130, 300};    // low on the left, over the free thumb
const engine::Vector2 kBarSize{130, 12};
const engine::Vector2 kStripSize{110, 10}; // the recharge strip inside the missile button
const engine::Vector2 kBarUnder{0, -16};   // below the missile button
constexpr float kRechargeSeconds = 5.f;
const engine::Color kGunColor{0.78f, 0.16f, 0.12f, 0.92f};
const engine::Color kMissileColor{0.92f, 0.5f, 0.08f, 0.95f};
const engine::Color kRing{1.f, 0.92f, 0.5f, 0.85f};
constexpr int kFontSize = 26;

// "Pop": the missile button pulses while it is ready.
engine::AnimatorControllerPtr readyPulse() {
    static const engine::AnimatorControllerPtr c = [] {
        auto pulse = std::make_shared<engine::AnimationClip>("Ready", 0.8f, true);
        pulse->scale("", {{0.f, {1, 1, 1}}, {0.4f, {1.12f, 1.12f, 1.12f}}, {0.8f, {1, 1, 1}}});
        auto still = std::make_shared<engine::AnimationClip>("Idle", 0.1f, true);
        still->scale("", {{0.f, {1, 1, 1}}});
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->parameter("Pop", engine::ParameterType::Bool);
        const int idle = controller->addState("Idle", still);
        const int ready = controller->addState("Ready", pulse);
        controller->transition(idle, ready, {{"Pop", engine::ConditionMode::If}});
        controller->transition(ready, idle, {{"Pop", engine::ConditionMode::IfNot}});
        return controller;
    }();
    return c;
}

engine::Button& gunButton(engine::Transform& root, const char* name, const char* text, engine::Vector2 at,
                          FireControl& control) {
    auto& b = ui::button(root, name, text, {1.f, 0.f}, at, kGunSize, kGunColor, kFontSize);
    b.bindPress(control, "IsFirePress").bindRelease(control, "IsFireRelease");
    return b;
}

struct MissileLayout {
    engine::Button* button;
    engine::Image* ring;
    engine::Animator* animator;
};

MissileLayout missileButton(engine::Transform& root, const char* name, engine::Vector2 anchor,
                            engine::Vector2 at, GunHandle2& control) {
    auto& b = ui::button(root, name, "MISSILE", anchor, at, kMissileSize, kMissileColor, 22);
    b.bindPress(control, "IsFirePress").bindRelease(control, "IsFireRelease");
    auto& ring =
        ui::fillBar(b.gameObject().transform(), "Recharge", {0.5f, 0.f}, {0, 14}, kStripSize, kRing, 0.f);
    auto& animator = b.gameObject().add<engine::Animator>();
    animator.setController(readyPulse());
    return {&b, &ring, &animator};
}

} // namespace

void buildFireButtons(engine::Transform& root, VX_GamePlayHandler& gp) {
    auto& fire = ui::stretched(root, "FireButtons");
    auto& left = fire.add<GunHandle>();
    auto& right = fire.add<GunHandle1>();
    auto& missile = fire.add<GunHandle2>();
    missile.maxTime = kRechargeSeconds;
    auto& area = fire.transform();
    gunButton(area, "FireLeft", "L GUN", kLeftGunAt, left);
    gunButton(area, "FireRight", "R GUN", kRightGunAt, right);

    const auto buttons =
        missileButton(area, "MissileFireButton", {1.f, 0.f}, kMissileButtonLayoutAt, missile);
    auto& bar = ui::fillBar(buttons.button->transform(), "MissileRechargeBar", {0.5f, 0.f}, kBarUnder,
                            kBarSize, kRing, 0.f);
    const auto tilt = missileButton(area, "MissileFireTilt", {0.f, 0.f}, kMissileTiltLayoutAt, missile);

    missile.ButtonControl = buttons.button;
    missile.TimeBarButton = &bar;
    missile.timerbarButton = buttons.ring;
    missile.ButtonAnimation = buttons.animator;
    missile.TiltControl = tilt.button;
    missile.TimeBartilt = tilt.ring;
    missile.TiltAnimation = tilt.animator;
    missile.tiltON();

    // Hidden with the rest of the driving controls once the level is won.
    gp.offobject.push_back(&fire);
}

} // namespace content::gameplay
