#include "content/templates/HeliRocket.h"

#include "content/art/ArtObjects.h"
#include "content/templates/Explosions.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Damage.h"
#include "game/enemies/HeliFollowers.h"

namespace content {
namespace {

// What a designer tunes about the rocket.
constexpr float kStep = 1.6f;   // units a frame: about 100 a second at 60 frames
constexpr float kDamage = 55.f; // and as much again from its blast, as the car's own missiles
constexpr float kBlastRadius = 6.f;
constexpr float kBlastForce = 900.f;

engine::MeshPtr rocketMesh() {
    static const engine::MeshPtr m = engine::MeshBuilder()
                                         .color({0.32f, 0.36f, 0.3f, 1.f})
                                         .cylinder({}, {0, 0, 1}, 0.1f, 1.1f, 8)
                                         .color({0.95f, 0.75f, 0.15f, 1.f})
                                         .cone({0, 0, 0.55f}, {0, 0, 0.8f}, 0.1f)
                                         .color({0.2f, 0.2f, 0.22f, 1.f})
                                         .box({0, 0, -0.48f}, {0.36f, 0.03f, 0.14f})
                                         .box({0, 0, -0.48f}, {0.03f, 0.36f, 0.14f})
                                         .share("HeliRocket");
    return m;
}

// HeliRocket(Clone): a rocket with a smoke trail that the gunship's pod aims down at the car it
// flies at; touching an enemy car hurts it and bursts in a blast that spares the player.
void buildRocket(engine::GameObject& root) {
    root.setTag("Bullet");
    art::show("Body", rocketMesh(), {}, &root.transform());
    auto& zone = root.add<engine::SphereCollider>();
    zone.radius = 0.35f;
    zone.isTrigger = true;
    auto& rb = root.add<engine::Rigidbody>();
    rb.setIsKinematic(true);
    rb.setUseGravity(false);

    auto& trail = engine::createObject("Trail", &root.transform());
    trail.transform().setLocalPosition({0, 0, -0.6f});
    auto& ps = trail.add<engine::ParticleSystem>();
    ps.startLifetime = 0.6f;
    ps.startSpeed = 0.5f;
    ps.startSize = 0.4f;
    ps.startColor = {0.85f, 0.85f, 0.85f, 0.8f};
    ps.colorOverLifetime = true;
    ps.endColor = {0.5f, 0.5f, 0.5f, 0.f};
    ps.endSizeScale = 3.f;
    ps.emission.rateOverTime = 70.f;
    ps.shape.shape = engine::ParticleShape::Point;
    ps.simulationSpace = engine::SimulationSpace::World;
    ps.material = engine::makeMaterial("RocketSmoke", engine::Color::white(), engine::BlendMode::Transparent);

    auto& d = root.add<Damage>();
    d.setDamage(kDamage);
    d.Explosive = true;
    d.ExplosionRadius = kBlastRadius;
    d.ExplosionForce = kBlastForce;
    d.Effect = explosionEffect();
    d.IgnoreTag = {"Player"};
    auto& mover = root.add<MoveTowardMissile>();
    mover.speed = kStep;
    mover.Effect = missileHitEffect();
}

const engine::Template kRocket{"HeliRocket", buildRocket};

} // namespace

const engine::Template& heliRocket() { return kRocket; }

} // namespace content
