/*
 * Builds two effects that remove themselves: a full explosion and a small hit spark. The
 * explosion's root carries the shove, the shake and the sound trigger, while its children hold the
 * flash, the fire, the smoke and the thrower of debris. Debris and sound are separate templates
 * handed to components as prefabs, so they are not children of the blast when it is built. The
 * templates are globals initialised from top to bottom, and the two accessors return references to
 * them.
 */
#include "content/templates/Explosions.h"

#include "content/art/ArtObjects.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/DestrySelf.h"
#include "game/combat/Explosion.h"
#include "game/combat/ExplosionShake.h"
#include "game/combat/Expolsion.h"
#include "game/combat/GenerateSound.h"

namespace content {
namespace {

// What a designer tunes about a blast.
constexpr float kBlastLife = 2.6f;
constexpr int kBlastForce = 900;
constexpr int kBlastRadius = 9;
const engine::Color kFlash{1.f, 0.7f, 0.3f, 1.f};
constexpr float kFlashIntensity = 5.f;
constexpr float kFlashRange = 22.f;
const engine::Color kFire{1.f, 0.55f, 0.12f, 1.f};
const engine::Color kSmoke{0.22f, 0.21f, 0.2f, 0.75f};
constexpr int kDebrisPieces = 9;
const engine::Vector3 kDebrisForce{260.f, 520.f, 260.f};
constexpr float kDebrisLife = 1.6f;

// Emits `count` particles at once and then nothing, as the rate is zero. Each one fades out over
// `life` while its size is scaled towards `grow` times the start, and a negative gravity makes it
// drift upwards.
engine::ParticleSystem& burst(engine::GameObject& go, engine::Color color, engine::BlendMode blend, int count,
                              float size, float speed, float life, float gravity, float grow) {
    auto& ps = go.add<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = life;
    ps.startLifetime = life;
    ps.startSpeed = speed;
    ps.startSize = size;
    ps.startColor = color;
    ps.gravityModifier = gravity;
    ps.colorOverLifetime = true;
    ps.endColor = {color.r, color.g, color.b, 0.f};
    ps.endSizeScale = grow;
    ps.emission.rateOverTime = 0.f;
    ps.emission.bursts = {{0.f, count}};
    ps.shape.shape = engine::ParticleShape::Sphere;
    ps.shape.radius = 0.6f;
    ps.material = engine::makeMaterial("Blast", engine::Color::white(), blend);
    return ps;
}

// One mesh is shared by all debris, so a blast that throws nine pieces builds no geometry after
// the first. The painted patch reaches down to y 0.055, just under the slab's top at 0.06, which
// keeps the two from showing a gap.
engine::MeshPtr debrisMesh() {
    static const engine::MeshPtr mesh = engine::MeshBuilder()
                                            .color({0.16f, 0.15f, 0.14f, 1.f})
                                            .box({}, {0.35f, 0.12f, 0.25f})
                                            .color({0.5f, 0.12f, 0.08f, 1.f})
                                            .box({0.f, 0.08f, 0.f}, {0.2f, 0.05f, 0.2f})
                                            .share("Debris");
    return mesh;
}

const engine::Template kDebris{"Debris", [](engine::GameObject& root) {
                                   art::show("Chunk", debrisMesh(), {}, &root.transform());
                                   // The throwing force acts on this mass, so changing the mass
                                   // changes how far pieces fly under the same kDebrisForce.
                                   root.add<engine::Rigidbody>().setMass(1.f);
                               }};

// The blast's sound: a one-shot object that goes by itself.
const engine::Template kBlastSound{"ExplosionSound", [](engine::GameObject& root) {
                                       auto& first = root.add<engine::AudioSource>();
                                       // Neither source starts by itself; GenerateSound holds both
                                       // and decides when they sound. This first one has no clip
                                       // here, because its choices are in the clipsize list, while
                                       // the second is given a fixed clip.
                                       first.playOnAwake = false;
                                       auto& rumble = engine::createObject("Rumble", &root.transform());
                                       auto& second = rumble.add<engine::AudioSource>();
                                       second.playOnAwake = false;
                                       second.clip = sound::hit();
                                       second.volume = 0.6f;
                                       auto& s = root.add<GenerateSound>();
                                       s.clipsize = {sound::explosion()};
                                       s.DeathSource = &first;
                                       s.DeathSource2 = &second;
                                   }};

// Three component types with similar names do different jobs here: ExplosionObject throws debris,
// Explosion pushes with a force and radius, and Expolsion starts the sound. Take care not to swap
// them.
void buildBlast(engine::GameObject& root) {
    auto& flash = engine::createObject("Flash", &root.transform());
    flash.transform().setLocalPosition({0.f, 1.5f, 0.f});
    auto& light = flash.add<engine::Light>();
    light.type = engine::LightType::Point;
    light.color = kFlash;
    light.intensity = kFlashIntensity;
    light.range = kFlashRange;
    // The flash has its own remover, apart from the timer on the root, so the light need not burn
    // as long as the smoke hangs.
    flash.add<DestrySelf>();
    auto& fire = engine::createObject("Fire", &root.transform());
    fire.transform().setLocalPosition({0.f, 0.8f, 0.f});
    burst(fire, kFire, engine::BlendMode::Additive, 46, 1.3f, 7.f, 0.7f, -0.2f, 2.2f);
    auto& smoke = engine::createObject("Smoke", &root.transform());
    smoke.transform().setLocalPosition({0.f, 1.2f, 0.f});
    // Smoke is blended as transparent because additive blending can only brighten, and this dark
    // grey would then look like a faint glow.
    burst(smoke, kSmoke, engine::BlendMode::Transparent, 26, 1.8f, 2.5f, 2.2f, -0.15f, 3.f);
    auto& debris = engine::createObject("DebrisThrower", &root.transform());
    auto& thrower = debris.add<ExplosionObject>();
    thrower.Prefab = kDebris;
    thrower.Num = kDebrisPieces;
    thrower.Scale = 1;
    thrower.Force = kDebrisForce;
    thrower.LifeTimeObject = kDebrisLife;
    auto& push = root.add<Explosion>();
    push.Force = kBlastForce;
    push.Radius = kBlastRadius;
    root.add<Expolsion>().SoundsGen = kBlastSound;
    root.add<ExplosionShake>();
    // The smoke lasts longest, 2.2 s, against 0.7 s for the fire and 1.6 s for the debris. The
    // life of 2.6 s leaves 0.4 s to spare; lengthen it along with the smoke.
    engine::destroy(root, kBlastLife);
}

const engine::Template kExplosion{"Explosion", buildBlast};
const engine::Template kMissileHit{"MissileHit", [](engine::GameObject& root) {
                                       // The sparks have positive gravity and fall, unlike the
                                       // fire of the big blast. They are gone after 0.35 s, well
                                       // before the object is destroyed at 1 s.
                                       burst(root, kFire, engine::BlendMode::Additive, 20, 0.5f, 6.f, 0.35f,
                                             0.5f, 1.5f);
                                       engine::destroy(root, 1.f);
                                   }};

} // namespace

// Do not call these from the static initialiser of another source file: the templates are globals
// here and might not be constructed yet.
const engine::Template& explosionEffect() { return kExplosion; }
const engine::Template& missileHitEffect() { return kMissileHit; }

} // namespace content
