#include "content/templates/Cars.h"

#include "content/scenes/Props.h"
#include "content/templates/Effects.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/VX_PlayerHandler.h"

#include <map>
#include <string>

namespace content {
namespace {

// Body sizes and masses a designer tunes; the stats that the garage shows live in the car list.
struct CarLook {
    const char* name;
    engine::Vector3 body; // width, height, length
    float mass;
    engine::Color paint;
    float cruiseSpeed; // km/h, the automatic throttle's target
    float boostSpeed;  // km/h while nitro is held
    float laneChange;  // sideways m/s at full steer
};

constexpr float kCentreOfMassDrop = 0.4f;

const CarLook kCars[] = {
    {"Car1", {1.9f, 1.3f, 4.2f}, 1200.f, {0.85f, 0.12f, 0.10f, 1.f}, 95.f, 160.f, 11.f},
    {"Car2", {1.9f, 1.4f, 4.4f}, 1300.f, {0.12f, 0.35f, 0.85f, 1.f}, 100.f, 170.f, 11.5f},
    {"Car3", {2.0f, 1.2f, 4.5f}, 1350.f, {0.95f, 0.75f, 0.10f, 1.f}, 105.f, 180.f, 12.f},
    {"Car4", {2.0f, 1.6f, 4.6f}, 1600.f, {0.15f, 0.60f, 0.25f, 1.f}, 105.f, 185.f, 11.5f},
    {"Car5", {2.0f, 1.1f, 4.6f}, 1300.f, {0.95f, 0.45f, 0.05f, 1.f}, 110.f, 200.f, 13.f},
    {"Car6", {2.1f, 1.5f, 4.8f}, 1800.f, {0.20f, 0.20f, 0.22f, 1.f}, 110.f, 205.f, 12.5f},
    {"Car7", {2.0f, 1.1f, 4.7f}, 1400.f, {0.90f, 0.90f, 0.92f, 1.f}, 115.f, 220.f, 14.f},
    {"Car8", {2.1f, 1.2f, 4.9f}, 1500.f, {0.55f, 0.10f, 0.65f, 1.f}, 120.f, 240.f, 15.f},
};

// Built once per car and shared by every copy of it.
engine::MeshPtr bodyMesh(const CarLook& look) {
    static std::map<std::string, engine::MeshPtr> meshes;
    auto& mesh = meshes[look.name];
    if (!mesh) mesh = props::carMesh(look.name, look.body, look.paint);
    return mesh;
}

void buildCar(engine::GameObject& root, const CarLook& look) {
    root.setTag("Player");
    auto& body = root.add<engine::Rigidbody>();
    body.setMass(look.mass);
    body.setCenterOfMass({0.f, -kCentreOfMassDrop, 0.f});
    auto& box = root.add<engine::BoxCollider>();
    box.size = look.body;
    box.center = {0.f, look.body.y * 0.5f, 0.f};
    auto& drive = root.add<engine::VehicleController>();
    drive.cruiseSpeed = look.cruiseSpeed;
    drive.maxSpeed = look.boostSpeed;
    drive.laneChangeSpeed = look.laneChange;
    props::meshObject("Body", bodyMesh(look), {}, &root.transform());
    auto& handler = root.add<VX_PlayerHandler>();
    handler.EffectOfHit = hitEffects();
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

void registerCarTemplates() {
    for (const auto& t : carTemplates())
        engine::registerTemplate(t);
}

} // namespace content
