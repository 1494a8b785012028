#include "content/templates/Projectiles.h"

#include "content/art/ArtObjects.h"
#include "content/sound/Sounds.h"
#include "content/templates/Explosions.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Damage.h"
#include "game/combat/DestroyAtEnd.h"
#include "game/combat/MoverBullet.h"

namespace content {
namespace {

// What a designer tunes about the player's projectiles.
constexpr float kBulletDamage = 3.f;
constexpr float kBulletLife = 0.8f;
constexpr float kMissileDamage = 45.f;
constexpr float kMissileLife = 3.f;
constexpr float kMissileBlastRadius = 7.f;
constexpr float kMissileBlastForce = 900.f;

engine::MeshPtr tracerMesh() {
    static const engine::MeshPtr m =
        engine::MeshBuilder().color({1.f, 0.93f, 0.55f, 1.f}).box({}, {0.07f, 0.07f, 0.9f}).share("Tracer");
    return m;
}
engine::MeshPtr buildMissileMesh(engine::Color band) {
    return engine::MeshBuilder()
        .color({0.82f, 0.84f, 0.86f, 1.f})
        .cylinder({}, {0, 0, 1}, 0.09f, 0.9f, 8)
        .color(band)
        .cone({0, 0, 0.45f}, {0, 0, 0.68f}, 0.09f)
        .color({0.3f, 0.3f, 0.32f, 1.f})
        .box({0, 0, -0.38f}, {0.34f, 0.03f, 0.12f})
        .box({0, 0, -0.38f}, {0.03f, 0.34f, 0.12f})
        .share("Missile");
}
const engine::Color kSimpleBand{0.85f, 0.15f, 0.1f, 1.f};
const engine::Color kHeliBand{0.15f, 0.45f, 0.95f, 1.f};
engine::MeshPtr missileMesh(bool antiAircraft) {
    static const engine::MeshPtr simple = buildMissileMesh(kSimpleBand), heli = buildMissileMesh(kHeliBand);
    return antiAircraft ? heli : simple;
}
engine::MeshPtr casingMesh() {
    static const engine::MeshPtr m = engine::MeshBuilder()
                                         .color({0.85f, 0.62f, 0.2f, 1.f})
                                         .cylinder({}, {0, 0, 1}, 0.025f, 0.09f, 6)
                                         .share("Casing");
    return m;
}
engine::MeshPtr flashMesh() {
    static const engine::MeshPtr m = engine::MeshBuilder()
                                         .color({1.f, 0.85f, 0.35f, 1.f})
                                         .cone({0, 0, 0}, {0, 0, 0.6f}, 0.16f, 6)
                                         .share("MuzzleFlash");
    return m;
}

void unlit(engine::GameObject& shown, engine::Color c, engine::BlendMode blend = engine::BlendMode::Opaque) {
    auto material = engine::makeMaterial("Glow", c, blend);
    material->unlit = true;
    shown.getComponent<engine::MeshRenderer>()->setSharedMaterial(material);
}

void body(engine::GameObject& root, float radius) {
    root.add<engine::SphereCollider>().radius = radius;
    auto& rb = root.add<engine::Rigidbody>();
    rb.setUseGravity(false);
    rb.setMass(0.05f);
    // Swept, so a bullet at this speed cannot jump through a car between two physics steps.
    rb.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
}

void buildBullet(engine::GameObject& root) {
    root.setTag("Bullet");
    unlit(art::show("Tracer", tracerMesh(), {}, &root.transform()), {1.f, 0.9f, 0.5f, 1.f});
    body(root, 0.08f);
    auto& d = root.add<Damage>();
    d.setDamage(kBulletDamage);
    auto& mover = root.add<MoverBullet>();
    mover.Lifetime = kBulletLife;
    mover.Speed = mover.SpeedMax = kPlayerBulletSpeed;
    root.add<DestroyAtEnd>();
}

void buildMissile(engine::GameObject& root, bool antiAircraft) {
    root.setTag("Bullet");
    art::show("Body", missileMesh(antiAircraft), {}, &root.transform());
    body(root, 0.15f);
    auto& trail = engine::createObject("Trail", &root.transform());
    trail.transform().setLocalPosition({0, 0, -0.5f});
    auto& ps = trail.add<engine::ParticleSystem>();
    ps.startLifetime = 0.45f;
    ps.startSpeed = 1.f;
    ps.startSize = 0.35f;
    ps.startColor = {1.f, 0.7f, 0.3f, 0.9f};
    ps.colorOverLifetime = true;
    ps.endColor = {0.5f, 0.5f, 0.5f, 0.f};
    ps.endSizeScale = 3.f;
    ps.emission.rateOverTime = 60.f;
    ps.shape.shape = engine::ParticleShape::Point;
    ps.material = engine::makeMaterial("MissileTrail", engine::Color::white(), engine::BlendMode::Additive);
    auto& d = root.add<Damage>();
    d.setDamage(kMissileDamage);
    d.Explosive = true;
    d.ExplosionRadius = kMissileBlastRadius;
    d.ExplosionForce = kMissileBlastForce;
    d.Effect = explosionEffect();
    auto& mover = root.add<MoverBullet>();
    mover.Lifetime = kMissileLife;
    mover.Speed = kMissileStartSpeed;
    mover.SpeedMax = kMissileTopSpeed;
    mover.SpeedMult = 60.f;
    root.add<DestroyAtEnd>();
}

void buildFlash(engine::GameObject& root, engine::AudioClipPtr report, float volume) {
    unlit(art::show("Cone", flashMesh(), {}, &root.transform()), {1.f, 0.85f, 0.4f, 0.9f},
          engine::BlendMode::Additive);
    auto& light = root.add<engine::Light>();
    light.color = {1.f, 0.75f, 0.35f, 1.f};
    light.intensity = 2.f;
    light.range = 6.f;
    auto& source = root.add<engine::AudioSource>();
    source.clip = std::move(report);
    source.volume = volume;
    source.playOnAwake = true;
}

const engine::Template kBullet{"PlayerBullet", buildBullet};
const engine::Template kSimpleMissile{"SimpleMissile", [](engine::GameObject& r) { buildMissile(r, false); }};
const engine::Template kHeliMissile{"HeliMissile", [](engine::GameObject& r) { buildMissile(r, true); }};
const engine::Template kGunFlash{
    "GunFlash", [](engine::GameObject& r) { buildFlash(r, sound::machineGunShot(), 0.35f); }};
const engine::Template kMissileFlash{
    "MissileFlash", [](engine::GameObject& r) { buildFlash(r, sound::missileLaunch(), 0.8f); }};
const engine::Template kCasing{"Casing", [](engine::GameObject& root) {
                                   art::show("Shell", casingMesh(), {}, &root.transform());
                                   auto& rb = root.add<engine::Rigidbody>();
                                   rb.setMass(0.01f);
                               }};

} // namespace

const engine::Template& playerBullet() { return kBullet; }
const engine::Template& simpleMissile() { return kSimpleMissile; }
const engine::Template& heliMissile() { return kHeliMissile; }
const engine::Template& gunFlash() { return kGunFlash; }
const engine::Template& missileFlash() { return kMissileFlash; }
const engine::Template& bulletCasing() { return kCasing; }

} // namespace content
