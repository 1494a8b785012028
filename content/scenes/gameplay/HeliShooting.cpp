// The support gunship: it rides with the car high over the road and, while an enemy car is out,
// hangs over and behind that car. The HELI button, shown while there is an enemy car to fire at
// (in infinity runs too, which send nothing else), switches to the gunship's own view, from which
// FIRE sends its rockets down at the newest enemy car; CAR goes back to driving. While the view is
// on, the gunship folds away its airframe and lights, which would fill its own camera.
#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/templates/HeliRocket.h"
#include "content/templates/Projectiles.h"
#include "content/ui/UiBuild.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/WeaponLauncher.h"
#include "game/enemies/HeliFollowers.h"
#include "game/enemies/Helicopter_shooting.h"

namespace content::gameplay {
namespace {
namespace pal = art::palette;
using engine::Color;
using engine::Vector3;

// What a designer tunes about the gunship.
// The rig rides low, 40 behind the light's aim mark (level with the car), facing it; the gunship
// sits above and well ahead of the rig, so with no enemy car out it flies ahead of the car, high
// over the right-hand lanes, where the driver sees it.
const Vector3 kRigBehindMark{0.f, 2.f, -40.f};
const Vector3 kGunshipOnRig{8.f, 16.f, 80.f};
constexpr float kRocketEvery = 1.f; // seconds between rockets
constexpr float kRailPitch = 60.f;  // degrees down: at a car 10 ahead and 25 under
constexpr float kViewPitch = 52.f;  // degrees down
constexpr float kViewFieldOfView = 62.f;
const Color kPaint{0.16f, 0.24f, 0.42f, 1.f}; // the player's side: navy, not the enemy's olive
const std::vector<std::string> kTargets{"Enemy", "Enemy2", "Boss"};

engine::MeshPtr navLightMesh() {
    static const auto m =
        engine::MeshBuilder().color(Color::white()).box({}, {0.22f, 0.16f, 0.22f}).share("NavLight");
    return m;
}
engine::MeshPtr railMesh() {
    static const auto m = engine::MeshBuilder()
                              .color(pal::shade(pal::steel, 0.6f))
                              .box({}, {0.18f, 0.18f, 1.4f})
                              .share("RocketRail");
    return m;
}

void kinematic(engine::GameObject& go) {
    auto& rb = go.add<engine::Rigidbody>();
    rb.setIsKinematic(true);
    rb.setUseGravity(false);
}

void navLight(engine::Transform& parent, const char* name, Vector3 at, Color c) {
    auto& lamp = art::show(name, navLightMesh(), at, &parent);
    auto m = engine::makeMaterial(name, c, engine::BlendMode::Additive);
    m->unlit = true;
    lamp.getComponent<engine::MeshRenderer>()->setSharedMaterial(m);
    auto& light = lamp.add<engine::Light>();
    light.color = c;
    light.intensity = 1.5f;
    light.range = 5.f;
}

// Gunship children 0 to 3 are what it folds away for its own view (enemyHeli): the airframe and
// its three lights; 4 is the rocket pod, 5 the view.
WeaponLauncher& gunship(engine::Transform& rig) {
    auto& ship = engine::createObject("Gunship", &rig);
    ship.transform().setLocalPosition(kGunshipOnRig);
    ship.add<HeliSpeed>();
    ship.add<enemyHeli>();
    auto& hull = ship.add<engine::BoxCollider>();
    hull.isTrigger = true;
    hull.size = {3.f, 3.f, 9.f};
    hull.center = {0.f, 1.f, -1.f};
    kinematic(ship);

    art::helicopter("Model", kPaint, {}, &ship.transform());
    navLight(ship.transform(), "NavLightL", {-1.2f, 0.8f, 0.4f}, {1.f, 0.15f, 0.1f, 1.f});
    navLight(ship.transform(), "NavLightR", {1.2f, 0.8f, 0.4f}, {0.2f, 1.f, 0.3f, 1.f});
    navLight(ship.transform(), "Beacon", {0.f, 0.5f, -4.6f}, {1.f, 1.f, 0.9f, 1.f});

    auto& pod = engine::createObject("RocketPod", &ship.transform());
    auto& launcher = pod.add<WeaponLauncher>();
    launcher.Missile = heliRocket();
    launcher.Muzzle = missileFlash();
    launcher.MuzzleLifeTime = 0.15f;
    launcher.FireRate = kRocketEvery;
    launcher.InfinityAmmo = true;
    launcher.TargetTag = kTargets;
    launcher.IgnoreTag = {"Player"};
    for (float x : {-1.5f, 1.5f}) {
        auto& rail = art::show(x < 0 ? "RailL" : "RailR", railMesh(), {x, -0.2f, 0.6f}, &pod.transform(),
                               engine::Quaternion::euler(kRailPitch, 0, 0));
        launcher.MissileOuter.push_back(&rail.transform());
    }
    return launcher;
}

// Gunship/HeliShooting: the gunner's camera at the cockpit, looking down ahead; the switcher
// the gunship folds away for; the view's canvas with FIRE and CAR.
engine::GameObject& shootingView(engine::Transform& ship, WeaponLauncher& pod, Helicopter_shooting& modes,
                                 const engine::GameObject& mainCamera) {
    auto& view = engine::createObject("HeliShooting", &ship);
    view.transform().setLocalPosition({0.f, 0.9f, 1.2f});
    view.transform().setLocalRotation(engine::Quaternion::euler(kViewPitch, 0, 0));
    auto& camera = view.add<engine::Camera>();
    camera.fieldOfView = kViewFieldOfView;
    if (auto* under = mainCamera.getComponent<engine::Camera>()) {
        camera.depth = under->depth + 2.f; // over the intro view too
        camera.farClipPlane = under->farClipPlane;
        camera.keepWidth = under->keepWidth; // the gunner sees the road's width as the driver does
    }
    auto& switcher = engine::createObject(enemyHeli::kSwitcher, &view.transform());
    auto& zone = switcher.add<engine::BoxCollider>();
    zone.isTrigger = true;
    zone.size = {0.5f, 0.5f, 0.5f};
    kinematic(switcher);

    auto& canvas = ui::canvas("HeliShootingCanvas", 1, &view.transform());
    canvas.expand = true; // as the HUD, so its buttons are the HUD's size on a tall screen too
    auto& root = canvas.gameObject().transform();
    // A dark backing: the caption sits over the white surf of the shore.
    ui::panel(root, "GunshipCaptionBacking", {0.5f, 1.f}, {0, -40}, {200, 48}).raycastTarget = false;
    ui::label(root, "GunshipCaption", "GUNSHIP", {0.5f, 1.f}, {0, -40}, {200, 48}, 30).raycastTarget = false;
    ui::button(root, "HeliFireButton", "FIRE", {1.f, 0.f}, {-130, 130}, {180, 120}).bindClick(pod, "Shoot");
    ui::button(root, "CarModeButton", "CAR", {1.f, 1.f}, {-75, -70}, {110, 64}, ui::Palette::buttonDark, 24)
        .bindClick(modes, "CarMode");
    view.setActive(false);
    return view;
}
} // namespace

void buildHeliShooting(engine::Transform& hudRoot, engine::GameObject& mainCamera) {
    auto& rig = engine::createObject("GunshipRig");
    rig.transform().setPosition(kSpawnPoint + kRigBehindMark);
    auto& follow = rig.add<MysmoothFollowforheli>();
    follow.offset = kRigBehindMark;
    auto& modes = rig.add<Helicopter_shooting>();
    auto& pod = gunship(rig.transform());
    modes.HeliShooting = &shootingView(*pod.transform().parent(), pod, modes, mainCamera);
    modes.gameplayCanvas = &hudRoot.gameObject();
    // Beside the view button: under it, a wide screen would bring it onto the missile button.
    auto& heli = ui::button(hudRoot, "HeliButton", "HELI", {1.f, 1.f}, {-197, -150}, {110, 64},
                            ui::Palette::buttonDark, 24);
    heli.bindClick(modes, "HeliMode");
    // Shown by the gunship while it has an enemy car to fire at.
    heli.gameObject().setActive(false);
    modes.HeliButton = &heli.gameObject();
}

} // namespace content::gameplay
