// The gunmen of an enemy car: side windows that come down, gunmen who lean out with their rifles
// and the muzzle flares of their bursts.
#include "content/templates/EnemyGunners.h"

#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/EnemyShootingController.h"

#include <map>
#include <string>
#include <utility>

namespace content::enemy {
namespace {
namespace pal = art::palette;
using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

// Tuning of the look and the motion.
constexpr float kWindowDrop = 0.4f;    // seconds for a side window to come down
constexpr float kRecoilPeriod = 0.12f; // one kick of a gunman's rifle
constexpr float kRecoil = 0.06f;
constexpr float kFlareScale = 1.8f;

engine::MaterialPtr glow(const char* name, Color c) {
    auto m = engine::makeMaterial(name, c, engine::BlendMode::Additive);
    m->unlit = true;
    return m;
}

engine::MeshPtr flareMesh() {
    static const auto mesh = MeshBuilder()
                                 .color({1.f, 0.85f, 0.35f, 1.f})
                                 .cone({}, {0.f, 0.f, 0.55f}, 0.14f, 5)
                                 .box({0.f, 0.f, 0.1f}, {0.34f, 0.05f, 0.05f})
                                 .box({0.f, 0.f, 0.1f}, {0.05f, 0.34f, 0.05f})
                                 .share("EnemyFlare");
    return mesh;
}

// A gunman leaning out of a window: head and shoulder at the frame, arm and rifle out along +z.
engine::MeshPtr gunmanMesh() {
    static const auto mesh = MeshBuilder()
                                 .color({0.16f, 0.16f, 0.18f, 1.f})
                                 .box({0.f, -0.05f, 0.f}, {0.34f, 0.22f, 0.26f})    // shoulders
                                 .box({0.12f, -0.02f, 0.3f}, {0.15f, 0.15f, 0.42f}) // arm
                                 .color(pal::skin)
                                 .box({0.f, 0.17f, 0.02f}, {0.2f, 0.22f, 0.2f})
                                 .color({0.55f, 0.1f, 0.08f, 1.f})
                                 .box({0.f, 0.3f, 0.02f}, {0.23f, 0.07f, 0.23f}) // cap
                                 .color(pal::shade(pal::steel, 0.35f))
                                 .box({0.06f, 0.04f, 0.5f}, {0.1f, 0.14f, 0.5f})
                                 .box({0.06f, 0.06f, 0.9f}, {0.05f, 0.05f, 0.36f})
                                 .share("EnemyGunman");
    return mesh;
}

// Where the windows and gunmen of a car sit, from its cabin.
struct Windows {
    float side;   // x of the side glass
    float drop;   // how far a pane comes down
    Vector3 seat; // the right gunman's shoulder, in the windows' frame (the left one mirrored)
};
Windows windowsOf(art::CarShape shape) {
    const art::Cabin c = art::cabin(shape);
    const float side = art::carSize(shape).x * 0.43f + 0.02f;
    return {side, c.height * 0.85f, {side - 0.05f, -c.height * 0.05f, 0.f}};
}
Vector3 mirrored(Vector3 v, float sign) { return {v.x * sign, v.y, v.z}; }

engine::AnimatorControllerPtr windowController(const Windows& w) {
    auto clip = std::make_shared<engine::AnimationClip>("WindowDown", kWindowDrop, false);
    for (auto [name, sign] : {std::pair{"PaneL", -1.f}, std::pair{"PaneR", 1.f}})
        clip->position(name,
                       {{0.f, {sign * w.side, 0.f, 0.f}}, {kWindowDrop, {sign * w.side, -w.drop, 0.f}}});
    clip->active("Gunmen", {{0.f, false}, {kWindowDrop, true}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "EnemyWindow";
    c->addState("WindowDown", clip);
    return c;
}

engine::AnimatorControllerPtr shootingController(const Windows& w) {
    auto clip = std::make_shared<engine::AnimationClip>("Shooting", kRecoilPeriod, true);
    // The rifles kick back into the cabin and push out again.
    for (auto [name, sign] : {std::pair{"GunmanL", -1.f}, std::pair{"GunmanR", 1.f}}) {
        const Vector3 rest = mirrored(w.seat, sign);
        clip->position(name, {{0.f, rest},
                              {kRecoilPeriod * 0.3f, rest + Vector3{-sign * kRecoil, 0.02f, 0.f}},
                              {kRecoilPeriod, rest}});
    }
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "EnemyShooting";
    c->addState("Shooting", clip);
    return c;
}

engine::Animator& idleAnimator(engine::GameObject& go, engine::AnimatorControllerPtr controller) {
    auto& a = go.add<engine::Animator>();
    a.setController(std::move(controller));
    a.setEnabled(false); // the shooting rhythm switches it on
    return a;
}
} // namespace

void windowGunners(engine::GameObject& car, art::CarShape shape) {
    const Windows w = windowsOf(shape);
    const art::Cabin c = art::cabin(shape);
    static const auto pane =
        MeshBuilder().color(pal::shade(pal::glass, 0.8f)).box({}, {0.03f, 1.f, 1.f}).share("EnemyWindowPane");
    struct Controllers {
        engine::AnimatorControllerPtr window, shooting;
    };
    static std::map<int, Controllers> controllers;
    auto& made = controllers[int(shape)];
    if (!made.window) made = {windowController(w), shootingController(w)};

    auto& windows = engine::createObject("Windows", &car.transform());
    windows.transform().setLocalPosition({0.f, c.beltY + c.height * 0.45f, c.z + c.length * 0.12f});
    auto& gunmen = engine::createObject("Gunmen", &windows.transform());
    gunmen.setActive(false);
    auto& flares = engine::createObject("Flares", &gunmen.transform());
    flares.setActive(false);
    static const auto flareGlow = glow("EnemyFlare", {1.f, 0.8f, 0.4f, 1.f});
    for (auto [suffix, sign] : {std::pair{"L", -1.f}, std::pair{"R", 1.f}}) {
        auto& p =
            art::show(std::string("Pane") + suffix, pane, {sign * w.side, 0.f, 0.f}, &windows.transform());
        p.transform().setLocalScale({1.f, c.height * 0.8f, c.length * 0.34f});
        const Vector3 seat = mirrored(w.seat, sign);
        auto& arm = art::show(std::string("Gunman") + suffix, gunmanMesh(), seat, &gunmen.transform());
        arm.transform().setLocalEulerAngles({0.f, sign * 90.f, 0.f});
        auto& flare = art::show(std::string("Flare") + suffix, flareMesh(),
                                seat + Vector3{sign * 1.08f, 0.06f, sign * -0.06f}, &flares.transform());
        flare.transform().setLocalEulerAngles({0.f, sign * 90.f, 0.f});
        flare.transform().setLocalScale(Vector3::one() * kFlareScale);
        flare.getComponent<engine::MeshRenderer>()->setSharedMaterial(flareGlow);
    }
    auto& toggle = gunmen.add<FlareToggle>();
    toggle.Flares = &flares;
    auto& rhythm = car.add<EnemyShootingController>();
    rhythm.enemyWindowAnim = &idleAnimator(windows, made.window);
    rhythm.enemyShootingAnim = &idleAnimator(gunmen, made.shooting);
    rhythm.ft = &toggle;
}

} // namespace content::enemy
