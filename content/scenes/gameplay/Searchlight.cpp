// The searchlight helicopter: it rides ahead of the car in level runs and sweeps its light across
// the lanes where the car is. Driving in the light pays bonus cash (with cash floating in the
// pool of light); on the escape level holding the light fills the escape bar, brings the
// helicopter down to the car and then away, and wins the level.
#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/templates/AircraftFlights.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/HeliFollowers.h"
#include "game/enemies/PlayerFollowers.h"
#include "game/enemies/helicopterLight.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/presentation/RotorSpin.h"

#include <string>

namespace content::gameplay {
namespace {
namespace pal = art::palette;
using engine::Color;
using engine::Vector3;

// What a designer tunes about the light.
constexpr float kBeamLength = 31.f; // from the helicopter's belly to just under the road
constexpr float kBeamRadius = 2.6f; // of the pool it makes on the road
constexpr float kPoolRadius = 2.4f;
constexpr float kPoolHeight = 3.f; // the lit volume over the pool a car's roof is in
constexpr int kCashPickups = 3;
const Color kPaint{0.78f, 0.16f, 0.12f, 1.f}; // a rescue helicopter, not one of theirs
const Color kPoolColour{1.f, 0.95f, 0.7f, 0.22f};
const Color kCashColour{1.f, 0.82f, 0.2f, 1.f};

engine::MaterialPtr glow(const std::string& name, Color c, engine::BlendMode blend) {
    auto m = engine::makeMaterial(name, c, blend);
    m->unlit = true;
    return m;
}

engine::MeshPtr beamMesh() {
    static const auto m = engine::MeshBuilder()
                              .color(Color::white())
                              .cone({0.f, 0.f, kBeamLength}, {0.f, 0.f, 0.f}, kBeamRadius, 16)
                              .share("SearchlightBeam");
    return m;
}
engine::MeshPtr poolMesh() {
    static const auto m = engine::MeshBuilder()
                              .color(Color::white())
                              .cylinder({}, {0, 1, 0}, kPoolRadius, 0.02f, 20)
                              .share("SearchlightPool");
    return m;
}
engine::MeshPtr coinMesh() {
    static const auto m = engine::MeshBuilder()
                              .color(kCashColour)
                              .cylinder({}, {0, 0, 1}, 0.22f, 0.05f, 12)
                              .color(pal::shade(kCashColour, 0.7f))
                              .box({0.f, 0.f, 0.03f}, {0.06f, 0.26f, 0.02f})
                              .share("CashCoin");
    return m;
}

// LightRig (level with the car) / LightMark ("enemy_hehe", swept across the lanes): the pool of
// light on the road, which is the light's trigger, with the cash that floats in it.
helicopterLight& aimMark() {
    auto& rig = engine::createObject("LightRig");
    rig.add<MoveWithPlayerCar>();
    auto& mark = engine::createObject("LightMark", &rig.transform());
    mark.setTag("enemy_hehe");
    auto& body = mark.add<engine::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& zone = mark.add<engine::BoxCollider>();
    zone.isTrigger = true;
    zone.size = {kPoolRadius * 1.7f, kPoolHeight, kPoolRadius * 1.7f};
    zone.center = {0.f, kPoolHeight * 0.5f, 0.f};
    auto& light = mark.add<helicopterLight>();
    auto& pool = art::show("LightPool", poolMesh(), {0.f, 0.03f, 0.f}, &mark.transform());
    pool.getComponent<engine::MeshRenderer>()->setSharedMaterial(
        glow("LightPool", kPoolColour, engine::BlendMode::Additive));
    auto& lamp = engine::createObject("PoolLight", &mark.transform());
    lamp.transform().setLocalPosition({0.f, 2.5f, 0.f});
    auto& l = lamp.add<engine::Light>();
    l.color = {1.f, 0.95f, 0.8f, 1.f};
    l.intensity = 1.6f;
    l.range = 7.f;
    light.OnAir = &pool;
    for (int i = 0; i < kCashPickups; ++i) {
        const float x = (float(i) - 1.f) * 1.2f;
        auto& coin = art::show("Cash" + std::to_string(i + 1), coinMesh(),
                               {x, 2.2f + 0.3f * float(i % 2), 0.f}, &mark.transform());
        auto& spin = coin.add<RotorSpin>();
        spin.degreesPerSecond = 240.f + 60.f * float(i);
        coin.setActive(false);
        light.Cash.push_back(&coin);
    }
    static const auto sweep = aircraft::lightSweep();
    rig.add<engine::Animator>().setController(sweep);
    return light;
}
} // namespace

void buildSearchlight(VX_GamePlayHandler& gp) {
    // Helicopter (30 ahead of the car; the escape animator) / Model / Searchlight (the beam, facing
    // the mark).
    auto& root = engine::createObject("Helicopter");
    root.add<movewithEnemy>();
    auto& model = art::helicopter(aircraft::kModel, kPaint, {-7.f, 3.f, -6.f}, &root.transform());
    model.transform().setLocalRotation(engine::Quaternion::euler(0, 180, 0)); // nose to the car

    auto& beam = engine::createObject("Searchlight", &model.transform());
    beam.transform().setLocalPosition({0.f, 0.5f, 1.9f});
    beam.add<Light_heli>();
    auto& cone = art::show("Beam", beamMesh(), {}, &beam.transform());
    auto material = glow("SearchlightBeam", Color::white(), engine::BlendMode::Additive);
    cone.getComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    auto& light = aimMark();
    light.material = material;

    auto& animator = root.add<engine::Animator>();
    static const auto flight = aircraft::searchlightFlight();
    animator.setController(flight);
    light.Level3HeliAnimation = &animator;
    gp.Helicopter = &root;
}

} // namespace content::gameplay
