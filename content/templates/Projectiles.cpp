/*
 * Assembles what the player's guns throw out: a bullet, two missiles that differ only in look, two
 * muzzle flashes and a casing. Each template pairs a name with a build function that hangs shape,
 * physics, damage and mover on the root object it is given. Meshes and glow materials sit in
 * function statics, made on first request and shared from then on. Bullet and missile get their
 * collider and Rigidbody from one helper, which has to run before anything looks that Rigidbody
 * up. Flashes and casings set no lifetime of their own; the launcher that fires them does.
 */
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
#include "game/combat/HomingMissile.h"
#include "game/combat/MoverBullet.h"
#include "game/combat/MoverMissile.h"

namespace content {
namespace {

// What a designer tunes about the player's projectiles.
constexpr float kBulletDamage = 3.f;
constexpr float kBulletLife = 0.8f;
constexpr float kMissileDamage = 55.f; // and as much again from its blast: one takes a car
constexpr float kMissileLife = 3.f;
constexpr float kMissileBlastRadius = 7.f;
constexpr float kMissileBlastForce = 900.f;
// Going from 70 to 110 m/s takes 40 / 60, about 0.67 s. After half a second the missile does 100
// m/s, so its mean until then is 85, the kMissileAverageSpeed that the pods aim with. If the start
// speed or this value changes, that figure has to follow.
constexpr float kMissileAcceleration = 60.f;            // m/s gained per second up to the top speed
const engine::Vector3 kMissileWobble{1.5f, 1.5f, 1.5f}; // m/s, a little unsteady in the air
constexpr float kMissileTurn = 6.f;                     // share of the turn to its target per second
constexpr int kMissileSeekAfterFrames = 6;              // clear of the pod before it looks around

engine::MeshPtr tracerMesh() {
    static const engine::MeshPtr m =
        engine::MeshBuilder().color({1.f, 0.93f, 0.55f, 1.f}).box({}, {0.07f, 0.07f, 0.9f}).share("Tracer");
    return m;
}
// A colour holds until the next one is set, so the band tints just the nose cone. The nose starts
// at z 0.45, half the body's length of 0.9, and the two crossed boxes make four fins near the
// tail.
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

engine::MaterialPtr glow(engine::Color c, engine::BlendMode blend = engine::BlendMode::Opaque) {
    auto material = engine::makeMaterial("Glow", c, blend);
    material->unlit = true;
    return material;
}
// One material for every copy of a look: a shot makes no material of its own.
const engine::MaterialPtr& tracerGlow() {
    static const engine::MaterialPtr m = glow({1.f, 0.9f, 0.5f, 1.f});
    return m;
}
const engine::MaterialPtr& flashGlow() {
    static const engine::MaterialPtr m = glow({1.f, 0.85f, 0.4f, 0.9f}, engine::BlendMode::Additive);
    return m;
}

// Replaces the material that art::show gave the part with a shared one. The renderer has to sit on
// the shown object itself, because the lookup is used without a test for null.
void unlit(engine::GameObject& shown, const engine::MaterialPtr& material) {
    shown.getComponent<engine::MeshRenderer>()->setSharedMaterial(material);
}

// Without gravity a shot does not sink on its way, and at a mass of 0.05 it hardly shoves a car of
// a ton or more.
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
    unlit(art::show("Tracer", tracerMesh(), {}, &root.transform()), tracerGlow());
    body(root, 0.08f);
    auto& d = root.add<Damage>();
    d.setDamage(kBulletDamage);
    auto& mover = root.add<MoverBullet>();
    mover.Lifetime = kBulletLife;
    // Start and top speed are the same, which leaves the bullet nothing to gain in flight. The
    // value goes in as plain m/s, unlike the missile's speeds, which are scaled by the physics
    // step.
    mover.Speed = mover.SpeedMax = kPlayerBulletSpeed;
    root.add<DestroyAtEnd>();
}

void buildMissile(engine::GameObject& root, bool antiAircraft) {
    root.setTag("Bullet");
    art::show("Body", missileMesh(antiAircraft), {}, &root.transform());
    body(root, 0.15f);
    auto& trail = engine::createObject("Trail", &root.transform());
    // Just behind the tail, which ends at z -0.45. About 60 x 0.45 = 27 puffs are alive at a time,
    // each growing from 0.35 to 1.05 as it fades.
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
    // The missile mover's speeds count per physics step: velocity = forward x Speed x step.
    const float perStep = 1.f / engine::Time::fixedDeltaTime();
    auto& mover = root.add<MoverMissile>();
    mover.LifeTime = kMissileLife;
    // With a step of 0.02 s perStep is 50: 70 m/s is stored as 3500, and the mover's 3500 x 0.02
    // gives 70 back. The factor is fixed when the missile is built, so a later change of the step
    // would alter the speed of missiles already in flight.
    mover.Speed = kMissileStartSpeed * perStep;
    mover.SpeedMax = kMissileTopSpeed * perStep;
    mover.SpeedMult = kMissileAcceleration * perStep;
    mover.Noise = kMissileWobble;
    mover.Damping = kMissileTurn;
    mover.Seeker = true;
    mover.DurationLock = kMissileSeekAfterFrames;
    // The rocket's own homing stays asleep: it wakes only for a template that hands it the car.
    auto& rocket = root.add<HomingMissile>();
    // This lookup relies on body() having added the Rigidbody above.
    rocket.rocketRigidbody = root.getComponent<engine::Rigidbody>();
    rocket.speed = kMissileStartSpeed;
    root.add<DestroyAtEnd>();
}

// Cone, light and sound share one object, so a shot has a single thing to spawn, and the report
// starts by itself on awake.
void buildFlash(engine::GameObject& root, engine::AudioClipPtr report, float volume) {
    unlit(art::show("Cone", flashMesh(), {}, &root.transform()), flashGlow());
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
// The casing has a Rigidbody but no collider, so it moves under physics without bumping into the
// car or the road.
const engine::Template kCasing{"Casing", [](engine::GameObject& root) {
                                   art::show("Shell", casingMesh(), {}, &root.transform());
                                   auto& rb = root.add<engine::Rigidbody>();
                                   rb.setMass(0.01f);
                               }};

} // namespace

// The references stay valid while the program runs. Static initialisers elsewhere must not ask for
// them, as these constants may not be constructed by then.
const engine::Template& playerBullet() { return kBullet; }
const engine::Template& simpleMissile() { return kSimpleMissile; }
const engine::Template& heliMissile() { return kHeliMissile; }
const engine::Template& gunFlash() { return kGunFlash; }
const engine::Template& missileFlash() { return kMissileFlash; }
const engine::Template& bulletCasing() { return kCasing; }

} // namespace content
