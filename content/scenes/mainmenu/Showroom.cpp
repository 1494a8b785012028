// The menu's 3D stage: a stretch of highway, and beside it a turntable on a lit platform with
// the eight garage cars, one shown at a time. The live menu camera looks down the road at the
// platform; the garage camera circles the turntable and swings round it when the player drags.
#include "content/art/ArtObjects.h"
#include "content/scenes/Props.h"
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "content/templates/Cars.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "game/menus/CreateLiveMainMenu.h"
#include "game/menus/RemoveCarhairCrossInMainMenu.h"
#include "game/menus/RotateCar.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/presentation/ShowcaseRigs.h"

namespace content::mainmenu {
namespace {
constexpr int kRoadPieces = 3;
constexpr float kFirstPiece = -50.f;
const engine::Vector3 kPlatform{13.f, 0.f, 22.f};
constexpr float kPlatformRadius = 4.2f;
constexpr float kPlatformHeight = 0.35f;
const engine::Color kPlatformTop{0.16f, 0.17f, 0.20f, 1.f};
const engine::Color kPlatformRim{0.95f, 0.62f, 0.10f, 1.f};
const engine::Color kShadowColour{0.05f, 0.05f, 0.06f, 1.f};
const engine::Color kLampGlow{1.f, 0.95f, 0.75f, 1.f};
// The live menu camera: on the road, looking across at the platform and down the highway.
const engine::Vector3 kMenuCamera{4.f, 2.4f, 11.f};
const engine::Vector3 kMenuCameraEuler{8.f, 28.f, 0.f};
constexpr float kSpotRange = 14.f, kSpotIntensity = 1.6f;

engine::MeshPtr platformMesh() {
    engine::MeshBuilder b;
    b.color(kPlatformRim)
        .cylinder({0, kPlatformHeight * 0.5f, 0}, {0, 1, 0}, kPlatformRadius, kPlatformHeight, 24);
    b.color(kPlatformTop)
        .cylinder({0, kPlatformHeight + 0.01f, 0}, {0, 1, 0}, kPlatformRadius - 0.25f, 0.02f, 24);
    return b.share("GaragePlatform");
}

engine::MeshPtr shadowMesh(engine::Vector3 size) {
    engine::MeshBuilder b;
    b.color(kShadowColour)
        .box({0, 0.04f, 0}, {size.x + 0.3f, 0.02f, size.z + 0.3f}); // clear of the platform top
    return b.share("CarShadow");
}

engine::MeshPtr glowMesh() {
    engine::MeshBuilder b;
    b.color(kLampGlow).box({0, 0, 0}, {0.35f, 0.12f, 0.05f});
    return b.share("HeadlightGlow");
}

// Car n of the list as the turntable shows it: named as the ownership keys expect, carrying the
// display adapter, its parts inside a model sized so the adapter's menu scale shows it at road size.
engine::GameObject& garageCar(int index, engine::Transform& turntable) {
    const std::string name = "Car" + std::to_string(index + 1) + "(Clone)";
    auto& root = engine::createObject(name, &turntable);
    auto& adapter = root.add<RemoveCarhairCrossInMainMenu>();
    auto& model = engine::createObject("Model", &root.transform());
    const float unscale = 1.f / RemoveCarhairCrossInMainMenu::menuScale(name);
    model.transform().setLocalScale({unscale, unscale, unscale});
    const engine::MeshPtr mesh = carBody(index);
    const engine::Vector3 size = mesh->bounds().size();
    // Wheels on the platform's top.
    art::show("Body", mesh, {0, kPlatformHeight - mesh->bounds().min().y, 0}, &model.transform());
    auto& headlight = engine::createObject("Headlight", &model.transform());
    headlight.transform().setLocalPosition({0, kPlatformHeight + 0.7f, size.z * 0.5f + 1.f});
    auto& lamp = headlight.add<engine::Light>();
    lamp.type = engine::LightType::Point;
    lamp.range = 4.f;
    lamp.intensity = 0.8f;
    lamp.color = kLampGlow;
    auto& collider = engine::createObject("collider1", &model.transform());
    auto& box = collider.add<engine::BoxCollider>();
    box.size = size;
    box.center = {0, kPlatformHeight + size.y * 0.5f, 0};
    auto& fake = engine::createObject("FakeLight", &model.transform());
    for (float side : {-1.f, 1.f})
        art::show("Glow", glowMesh(), {side * size.x * 0.32f, kPlatformHeight + 0.65f, size.z * 0.5f},
                  &fake.transform());
    auto& air = engine::createObject("Air", &model.transform());
    auto& shadow = art::show("Shadow", shadowMesh(size), {0, kPlatformHeight, 0}, &model.transform());
    adapter.Headlight = &headlight;
    adapter.collider1 = &collider;
    adapter.FakeLight = &fake;
    adapter.Air = &air;
    adapter.Shadow = &shadow;
    return root;
}
} // namespace

Showroom buildShowroom(VX_MainMenuHandler& menu) {
    props::daylight({40, -60, 0});
    for (int i = 0; i < kRoadPieces; ++i)
        props::roadPiece("Road" + std::to_string(i), kFirstPiece + props::kPieceLength * float(i),
                         unsigned(i) + 7u);

    auto& stage = art::show("GaragePlatform", platformMesh(), kPlatform);
    auto& spot = engine::createObject("GarageSpot", &stage.transform());
    spot.transform().setLocalPosition({-3.f, 6.f, -3.f});
    auto& light = spot.add<engine::Light>();
    light.type = engine::LightType::Point;
    light.range = kSpotRange;
    light.intensity = kSpotIntensity;

    auto& turntable = engine::createObject("Turntable", &stage.transform());
    turntable.add<RotateCar>();
    for (int i = 0; i < 8; ++i)
        menu.createdCars.push_back(&garageCar(i, turntable.transform()));

    auto& menuCamera = props::camera("MenuCamera", kMenuCamera, kMenuCameraEuler, 55.f);
    auto& garageCamera = props::camera("GarageCamera", kPlatform + engine::Vector3{0, 2, -7}, {}, 50.f);
    garageCamera.setActive(false);

    // Switched on with the garage screens: the garage camera takes over from the live menu's.
    auto& view = engine::createObject("GarageView");
    view.setActive(false);
    auto& swap = view.add<CreateLiveMainMenu>();
    swap.Garage = &garageCamera;
    swap.LiveMainMenu = &menuCamera;
    return {&menuCamera, &garageCamera, &stage.transform()};
}

} // namespace content::mainmenu
