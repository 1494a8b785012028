/*
 * Gives enemy cars two burning hazards with trigger boxes. A drum is described by a template and
 * handed to the car's DrumDrop, whereas the carried fire is built at once as a child of the car.
 * Both use the same flame particles, differing only in radius and rate.
 */
#include "content/templates/Hazards.h"

#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/AggAndDrumWithEnemy.h"
#include "game/enemies/DrumDrop.h"
#include "game/enemies/RemoveParent.h"

namespace content {
namespace {
const engine::Color kDrumPaint{0.75f, 0.2f, 0.08f, 1.f};
constexpr float kDrumBeside = 3.5f; // a lane beside the boss
const engine::Vector3 kDrumTrigger{1.2f, 1.6f, 1.2f};
const engine::Vector3 kFireTrigger{3.f, 2.f, 3.f};
const engine::Vector3 kFireOnCar{0.f, 0.f, 6.f}; // ahead of the enemy's bonnet as it comes in

// Emits steadily, so the rate sets how dense the fire is: with a lifetime of 0.6 s, a rate of 40
// keeps about 24 particles alive and 90 about 54. At speed 3 they travel some 1.8 units.
engine::ParticleSystem& flames(engine::GameObject& go, float radius, float rate) {
    auto& ps = go.add<engine::ParticleSystem>();
    ps.startColor = {1.f, 0.55f, 0.15f, 0.9f};
    ps.colorOverLifetime = true;
    ps.endColor = {0.9f, 0.2f, 0.05f, 0.f};
    ps.startSize = 0.7f;
    ps.endSizeScale = 0.3f;
    ps.startSpeed = 3.f;
    ps.startLifetime = 0.6f;
    ps.emission.rateOverTime = rate;
    ps.shape.shape = engine::ParticleShape::Cone;
    ps.shape.angle = 15.f;
    ps.shape.radius = radius;
    ps.material = engine::makeMaterial("Flames", engine::Color::white(), engine::BlendMode::Additive);
    return ps;
}

void buildDrum(engine::GameObject& root) {
    static const auto mesh = art::drum(kDrumPaint);
    root.setTag("BossDrum");
    // The side is a coin toss made whenever the builder runs.
    root.transform().setLocalPosition(
        {engine::Random::value() < 0.5f ? -kDrumBeside : kDrumBeside, 0.f, 0.f});
    auto& box = root.add<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = kDrumTrigger;
    // Raised by half its height, the box stands on the ground and spans y 0 to 1.6.
    box.center = {0.f, kDrumTrigger.y * 0.5f, 0.f};
    root.add<RemoveParent>();
    art::show("Drum", mesh, {}, &root.transform());
    auto& fire = engine::createObject("Fire", &root.transform());
    fire.transform().setLocalPosition({0.f, 0.95f, 0.f});
    // The cone emits along its own z axis, so a turn of -90 degrees about x points the flames
    // upwards.
    fire.transform().setLocalEulerAngles({-90.f, 0.f, 0.f});
    flames(fire, 0.25f, 40.f);
}

const engine::Template& drumTemplate() {
    static const engine::Template t{"BossDrum", buildDrum};
    return t;
}
} // namespace

void fitDrumDropper(engine::GameObject& car) { car.add<DrumDrop>().Drum = drumTemplate(); }

void carryFire(engine::GameObject& car) {
    auto& fire = engine::createObject("Agg", &car.transform());
    fire.setTag("Agg");
    // With a depth of 3 the trigger covers z 4.5 to 7.5 in front of the car's origin.
    fire.transform().setLocalPosition(kFireOnCar);
    auto& box = fire.add<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = kFireTrigger;
    box.center = {0.f, kFireTrigger.y * 0.5f, 0.f};
    fire.add<AggAndDrumWithEnemy>();
    auto& burning = engine::createObject("Flames", &fire.transform());
    burning.transform().setLocalEulerAngles({-90.f, 0.f, 0.f});
    flames(burning, 1.2f, 90.f);
}

} // namespace content
