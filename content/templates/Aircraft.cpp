#include "content/templates/Aircraft.h"

#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "content/sound/Sounds.h"
#include "content/templates/AircraftFlights.h"
#include "content/templates/EnemyParts.h"
#include "content/templates/Explosions.h"
#include "content/templates/Sea.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Layers.h"
#include "game/enemies/AnimationForHeli.h"
#include "game/enemies/AnimationForJahaz.h"
#include "game/enemies/HeliFollowers.h"
#include "game/enemies/HelicopterDamage.h"
#include "game/enemies/hitEffectOnHeli.h"

#include <string>
#include <tuple>

namespace content {
namespace {
namespace pal = art::palette;
using engine::Color;
using engine::Vector3;

// What a designer tunes about the helicopter line.
constexpr float kHealth = 100.f;        // the display; bullets take 100 a hit, only missiles kill
constexpr float kRoundsPerSecond = 9.f; // each round that reaches the car costs half a point
constexpr float kRoundSpeed = 70.f;
constexpr float kHeliRoundLife = 0.5f; // far enough to reach the car from where each flies
constexpr float kShipRoundLife = 1.3f;
constexpr float kRoundSpread = 2.5f;      // degrees
constexpr float kMissileBoxMargin = 1.5f; // missiles burst this far out from the airframe
const Vector3 kHeliBox{2.6f, 2.8f, 9.f}, kHeliBoxAt{0.f, 1.4f, -1.5f};
// The ship is shot at on its decks, well over the water, so that missiles coming at it from the
// road fly over the roadside barrier instead of into it.
const Vector3 kShipBox{6.f, 6.f, 26.f}, kShipDecks{0.f, 4.f, 0.f}, kShipBoxAt{0.f, -1.5f, 0.f};
const Color kHeliPaint = pal::military;
const Color kShipPaint = pal::hullGrey;

engine::MaterialPtr glow(const char* name, Color c) {
    auto m = engine::makeMaterial(name, c, engine::BlendMode::Additive);
    m->unlit = true;
    return m;
}

// A stream of tracer rounds along the part's forward; the rounds that reach the player's car
// cost it health.
engine::GameObject& gunStream(engine::Transform& parent, const char* name, Vector3 at, float life) {
    auto& go = engine::createObject(name, &parent);
    go.transform().setLocalPosition(at);
    auto& ps = go.add<engine::ParticleSystem>();
    ps.startLifetime = life;
    ps.startSpeed = kRoundSpeed;
    ps.startSize = 0.22f;
    ps.startColor = {1.f, 0.85f, 0.4f, 1.f};
    ps.emission.rateOverTime = kRoundsPerSecond;
    ps.shape.shape = engine::ParticleShape::Cone;
    ps.shape.angle = kRoundSpread;
    ps.shape.radius = 0.05f;
    ps.simulationSpace = engine::SimulationSpace::Local;
    ps.collision.enabled = true;
    ps.collision.collidesWith = game::layers::mask(game::layers::kPlayerCar);
    ps.material = glow("Tracer", Color::white());
    go.add<HelicopterDamage>();
    auto& report = go.add<engine::AudioSource>();
    report.clip = sound::machineGunShot();
    report.loop = true;
    report.playOnAwake = true;
    report.volume = 0.35f;
    return go;
}

// Fire and smoke that the destroy fall switches on.
void burners(engine::Transform& parent, Vector3 at, float size) {
    auto& fire = engine::createObject("Fire", &parent);
    fire.transform().setLocalPosition(at);
    auto& f = fire.add<engine::ParticleSystem>();
    f.startLifetime = 0.7f;
    f.startSpeed = 3.f;
    f.startSize = size;
    f.startColor = {1.f, 0.5f, 0.1f, 1.f};
    f.colorOverLifetime = true;
    f.endColor = {1.f, 0.2f, 0.05f, 0.f};
    f.endSizeScale = 0.4f;
    f.emission.rateOverTime = 40.f;
    f.shape.shape = engine::ParticleShape::Sphere;
    f.shape.radius = size * 0.6f;
    f.material = glow("Fire", Color::white());
    auto& flame = fire.add<engine::Light>();
    flame.color = {1.f, 0.5f, 0.15f, 1.f};
    flame.intensity = 2.5f;
    flame.range = size * 8.f;
    fire.setActive(false);

    auto& smoke = engine::createObject("Smoke", &parent);
    smoke.transform().setLocalPosition(at + Vector3{0.f, size * 0.5f, 0.f});
    auto& s = smoke.add<engine::ParticleSystem>();
    s.startLifetime = 2.2f;
    s.startSpeed = 2.f;
    s.startSize = size * 1.4f;
    s.startColor = {0.18f, 0.18f, 0.2f, 0.8f};
    s.colorOverLifetime = true;
    s.endColor = {0.35f, 0.35f, 0.37f, 0.f};
    s.endSizeScale = 3.f;
    s.gravityModifier = -0.15f;
    s.emission.rateOverTime = 18.f;
    s.shape.shape = engine::ParticleShape::Sphere;
    s.shape.radius = size * 0.5f;
    s.material = engine::makeMaterial("Smoke", Color::white(), engine::BlendMode::Transparent);
    smoke.setActive(false);
}

// The part explosions reach ("DisHeli", with the blast it leaves burning), inside the box that
// makes missiles burst before they touch it.
void destroyable(engine::GameObject& part, Vector3 box, Vector3 centre) {
    part.setTag("DisHeli");
    auto& solid = part.add<engine::BoxCollider>();
    solid.size = box;
    solid.center = centre;
    part.add<hitEffectOnHeli>().HitEffect = enemy::blastEffect();
    auto& burst = engine::createObject("MissileCollider", &part.transform());
    burst.setTag("MissileCollider");
    auto& zone = burst.add<engine::BoxCollider>();
    zone.isTrigger = true;
    zone.size = box + Vector3{2.f, 2.f, 2.f} * kMissileBoxMargin;
    zone.center = centre;
}

void kinematic(engine::GameObject& go) {
    auto& rb = go.add<engine::Rigidbody>();
    rb.setIsKinematic(true);
    rb.setUseGravity(false);
}

engine::MeshPtr lampMesh() {
    static const auto m =
        engine::MeshBuilder().color({1.f, 0.12f, 0.08f, 1.f}).box({}, {0.35f, 0.2f, 0.35f}).share("HeliLamp");
    return m;
}

// heli(Clone) 30 ahead of the car / Helicopter (animator, flight events, faces the car once in
// front): InFrontLamp, Strafe, Model (the airframe that is shot at, its chin gun, fire, smoke and
// health display).
void buildHelicopter(engine::GameObject& root) {
    root.add<movewithEnemy>();
    auto& heli = engine::createObject("Helicopter", &root.transform());
    kinematic(heli);

    auto& lamp = art::show("InFrontLamp", lampMesh(), {0.f, 0.55f, 1.6f}, &heli.transform());
    lamp.getComponent<engine::MeshRenderer>()->setSharedMaterial(glow("Lamp", Color::white()));
    auto& beacon = lamp.add<engine::Light>();
    beacon.color = {1.f, 0.15f, 0.1f, 1.f};
    beacon.intensity = 3.f;
    beacon.range = 9.f;
    lamp.setActive(false);
    gunStream(heli.transform(), "Strafe", {0.f, 1.0f, 2.6f}, kHeliRoundLife).setActive(false);

    auto& model = art::helicopter(aircraft::kModel, kHeliPaint, {}, &heli.transform());
    destroyable(model, kHeliBox, kHeliBoxAt);
    auto& gun = gunStream(model.transform(), "ChinGun", {0.f, 0.7f, 2.4f}, kHeliRoundLife);
    burners(model.transform(), {0.f, 2.f, -0.5f}, 1.3f);

    auto& bar = enemy::healthBar(model.transform(), {0.f, 3.6f, 0.f}, 3.f, kHealth);

    auto& look = heli.add<lookingToplayer>();
    look.setEnabled(false); // from the moment it is in front
    auto& anim = heli.add<engine::Animator>();
    static const auto flight = aircraft::helicopterAttack();
    anim.setController(flight);
    auto& fx = heli.add<AnimationForHeli>();
    fx.health = bar.getComponent<engine::Slider>();
    fx.Gun = &gun;
    auto& sound = heli.add<engine::AudioSource>();
    sound.clip = sound::machineGunShot();
    sound.volume = 0.6f;
    fx.audioSource = &sound;
}

// White water churned up ahead of the hull and trailing behind it (the hull is turned half round
// so that its gun faces the car: it keeps pace stern first, the trail at its bow).
void wake(engine::Transform& hull) {
    for (auto [name, at, rate] : {std::tuple{"BowWave", Vector3{0.f, 0.3f, -12.f}, 30.f},
                                  std::tuple{"Wake", Vector3{0.f, 0.3f, 12.f}, 45.f}}) {
        auto& go = engine::createObject(name, &hull);
        go.transform().setLocalPosition(at);
        auto& w = go.add<engine::ParticleSystem>();
        w.startLifetime = 1.6f;
        w.startSpeed = 2.5f;
        w.startSize = 1.6f;
        w.startColor = {0.92f, 0.96f, 0.97f, 0.85f};
        w.colorOverLifetime = true;
        w.endColor = {0.85f, 0.92f, 0.95f, 0.f};
        w.endSizeScale = 2.5f;
        w.emission.rateOverTime = rate;
        w.shape.shape = engine::ParticleShape::Sphere;
        w.shape.radius = 2.2f;
        w.simulationSpace = engine::SimulationSpace::World;
        w.material = engine::makeMaterial("Foam", Color::white(), engine::BlendMode::Transparent);
    }
}

// Jahaz(Clone) / Jahaz (70 ahead of the car; animator, events) / Hull (the ship that is shot at,
// with its wake, gun, fire, smoke and health display; its Decks are what is shot at) and Sea (the
// water it sails on).
void buildShip(engine::GameObject& root) {
    auto& carrier = engine::createObject("Jahaz", &root.transform());
    carrier.add<movewithEnemy>();
    kinematic(carrier);
    auto& hull = art::show(aircraft::kHull, art::ship(kShipPaint), {-20.f, 0.f, 0.f}, &carrier.transform());
    auto& decks = engine::createObject("Decks", &hull.transform());
    decks.transform().setLocalPosition(kShipDecks);
    destroyable(decks, kShipBox, kShipBoxAt);
    wake(hull.transform());
    // Where the in-clip brings it in from, ahead of the hull.
    sea(carrier.transform(), aircraft::seaAtStart());
    // Its forward gun faces back down the road at the car (the hull is turned half round).
    auto& gun = gunStream(hull.transform(), "DeckGun", {0.f, 3.1f, 8.2f}, kShipRoundLife);
    burners(hull.transform(), {0.f, 4.f, -3.f}, 2.4f);
    auto& bar = enemy::healthBar(hull.transform(), {0.f, 12.5f, 0.f}, 5.f, kHealth);

    auto& anim = carrier.add<engine::Animator>();
    static const auto voyage = aircraft::shipAttack();
    anim.setController(voyage);
    auto& fx = carrier.add<AnimationForJahaz>();
    fx.health = bar.getComponent<engine::Slider>();
    fx.Gun = &gun;
}

} // namespace

const AircraftTemplates& aircraftTemplates() {
    static const AircraftTemplates t{{"Jahaz", buildShip}, {"heli", buildHelicopter}};
    return t;
}

} // namespace content
