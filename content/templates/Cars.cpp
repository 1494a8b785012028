#include "content/templates/Cars.h"

#include "content/art/ArtObjects.h"
#include "content/sound/Sounds.h"
#include "content/templates/CarExhausts.h"
#include "content/templates/Effects.h"
#include "content/templates/EnemyParts.h"
#include "content/templates/Weapons.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/common/Layers.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/presentation/EngineHum.h"
#include "game/presentation/VX_CarCamera.h"

#include <map>
#include <string>

namespace content {
namespace {

// Shapes, paints, masses and driving feel a designer tunes; the stats that the garage shows
// live in the car list.
struct CarDesign {
    const char* name;
    art::CarShape shape;
    engine::Color paint;
    float mass;
    float cruiseSpeed; // km/h, the automatic throttle's target
    float boostSpeed;  // km/h while nitro is held
    float laneChange;  // sideways m/s at full steer
};

constexpr float kCentreOfMassDrop = 0.4f;
// The car camera's view markers: behind and above the car, and on the hood at the windscreen.
const engine::Vector3 kChaseMarker{0.f, 2.1f, -6.4f};
constexpr float kHoodHeightShare = 0.78f; // of the car's height
constexpr float kHoodAheadShare = 0.12f;  // of its length, ahead of the middle

const CarDesign kCars[] = {
    {"Car1", art::CarShape::Sedan, {0.85f, 0.12f, 0.10f, 1.f}, 1200.f, 95.f, 160.f, 11.f},
    {"Car2", art::CarShape::Pickup, {0.12f, 0.35f, 0.85f, 1.f}, 1500.f, 100.f, 170.f, 11.5f},
    {"Car3", art::CarShape::Sports, {0.95f, 0.75f, 0.10f, 1.f}, 1250.f, 105.f, 180.f, 12.f},
    {"Car4", art::CarShape::Suv, {0.15f, 0.55f, 0.25f, 1.f}, 1700.f, 105.f, 185.f, 11.5f},
    {"Car5", art::CarShape::Muscle, {0.95f, 0.45f, 0.05f, 1.f}, 1450.f, 110.f, 200.f, 13.f},
    {"Car6", art::CarShape::Van, {0.20f, 0.20f, 0.22f, 1.f}, 1900.f, 110.f, 205.f, 12.5f},
    {"Car7", art::CarShape::Police, {0.92f, 0.92f, 0.94f, 1.f}, 1400.f, 115.f, 220.f, 14.f},
    {"Car8", art::CarShape::Sports, {0.55f, 0.10f, 0.65f, 1.f}, 1300.f, 120.f, 240.f, 15.f},
};

// Built once per car and shared by every copy of it.
engine::MeshPtr bodyMesh(const CarDesign& design) {
    static std::map<std::string, engine::MeshPtr> meshes;
    auto& mesh = meshes[design.name];
    if (!mesh) mesh = art::car({design.shape, design.paint});
    return mesh;
}

void buildCar(engine::GameObject& root, const CarDesign& look) {
    root.setTag("Player");
    root.setLayer(game::layers::kPlayerCar); // what enemy guns look for
    auto& body = root.add<engine::Rigidbody>();
    body.setMass(look.mass);
    body.setCenterOfMass({0.f, -kCentreOfMassDrop, 0.f});
    auto& box = root.add<engine::BoxCollider>();
    const engine::Vector3 size = art::carSize(look.shape);
    box.size = size;
    box.center = {0.f, size.y * 0.5f, 0.f};
    // First child: where enemy bullets aim, and the trigger their hits count on.
    auto& hitZone = engine::createObject("BombCar", &root.transform());
    hitZone.setTag("bombCar");
    hitZone.transform().setLocalPosition(box.center);
    auto& zone = hitZone.add<engine::BoxCollider>();
    zone.size = size;
    zone.isTrigger = true;
    // On the roof: what a searchlight looks for.
    auto& lit = engine::createObject("OnAir", &root.transform());
    lit.setTag("OnAir");
    lit.transform().setLocalPosition({0.f, size.y, 0.f});
    auto& roof = lit.add<engine::BoxCollider>();
    roof.size = {size.x * 0.5f, 0.3f, size.z * 0.4f};
    roof.isTrigger = true;
    auto& drive = root.add<engine::VehicleController>();
    drive.cruiseSpeed = look.cruiseSpeed;
    drive.maxSpeed = look.boostSpeed;
    drive.laneChangeSpeed = look.laneChange;
    art::show("Body", bodyMesh(look), {}, &root.transform());
    enemy::shadow(root.transform(), size); // a shadow on the road, as every car has
    auto& engineNote = root.add<engine::AudioSource>();
    engineNote.clip = sound::engineHum();
    engineNote.loop = true;
    root.add<EngineHum>().topSpeed = look.boostSpeed;
    auto& burnObject = engine::createObject("BurnAudio", &root.transform());
    auto& burn = burnObject.add<engine::AudioSource>();
    burn.playOnAwake = false;

    engine::createObject(VX_CarCamera::kTpsMarker, &root.transform())
        .transform()
        .setLocalPosition(kChaseMarker);
    engine::createObject(VX_CarCamera::kHoodMarker, &root.transform())
        .transform()
        .setLocalPosition({0.f, size.y * kHoodHeightShare, size.z * kHoodAheadShare});

    auto& handler = root.add<VX_PlayerHandler>();
    handler.EffectOfHit = hitEffects();
    handler.BurnAudio = &burn;
    handler.BurnVoices = {sound::burn()};
    fitWeapons(root, size, handler);
    fitExhausts(root, size);
    fitHazardDetectors(root, size);
}

} // namespace

const std::vector<engine::Template>& carTemplates() {
    static const std::vector<engine::Template> templates = [] {
        std::vector<engine::Template> out;
        for (const auto& look : kCars)
            out.push_back({look.name, [&look](engine::GameObject& root) { buildCar(root, look); }});
        return out;
    }();
    return templates;
}

engine::MeshPtr carBody(int index) {
    if (index < 0 || size_t(index) >= std::size(kCars)) return nullptr;
    return bodyMesh(kCars[index]);
}

void registerCarTemplates() {
    for (const auto& t : carTemplates())
        engine::registerTemplate(t);
    // The game's cars take touch-screen controls: tilt or on-screen buttons, by the player's
    // choice. On the desktop the arrow keys tilt.
    engine::VehicleSettings::controllerType = engine::ControllerType::Mobile;
}

} // namespace content
