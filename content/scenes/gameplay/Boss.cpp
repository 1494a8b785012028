// The oncoming boss of the boss levels: the armoured ramming car far up the road in the spawn
// lane, facing the player, with its grinder, health bar, burning drums and the two explosions of
// its wreck; and the arrow over the player's car that points at it.
#include "content/art/ArtObjects.h"
#include "content/art/HeavyVehicles.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/sound/Sounds.h"
#include "content/templates/EnemyParts.h"
#include "content/templates/Hazards.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyBoss.h"
#include "game/enemies/HealthBarFill.h"
#include "game/enemies/RotateBoss.h"
#include "game/gameplay/TargetIndicator.h"

namespace content::gameplay {
namespace {
using engine::Color;
using engine::Vector3;

// Where it waits when the scene opens: it drives through the loading and the count-in and meets
// the car a few seconds into the run.
constexpr float kBossStart = 760.f;
constexpr float kBossSpeed = 24.f; // units a second towards the player
const Color kBossPaint{0.66f, 0.07f, 0.05f, 1.f};
constexpr float kBarWidth = 2.6f, kBarHeight = 0.22f;
constexpr float kBarAbove = 0.9f; // over the roof beacon
// Above the chase view's eye line, so it never hides the boss, which stays below it; the arrow is
// tipped up towards that view so it reads as an arrow, not as an edge.
constexpr float kArrowHeight = 3.f;
constexpr float kArrowTip = -60.f;
const Color kArrowColour{1.f, 0.3f, 0.12f, 1.f};

engine::ParticleSystem& fire(engine::GameObject& go, Color colour, float size, float speed, float rate,
                             float life) {
    auto& ps = go.add<engine::ParticleSystem>();
    ps.startColor = colour;
    ps.colorOverLifetime = true;
    ps.endColor = {colour.r * 0.6f, colour.g * 0.4f, colour.b * 0.4f, 0.f};
    ps.startSize = size;
    ps.endSizeScale = 2.2f;
    ps.startSpeed = speed;
    ps.startLifetime = life;
    ps.emission.rateOverTime = rate;
    ps.shape.shape = engine::ParticleShape::Cone;
    ps.shape.angle = 25.f;
    ps.shape.radius = 0.6f;
    ps.material = engine::makeMaterial("BossFire", Color::white(), engine::BlendMode::Additive);
    return ps;
}

// The wreck's explosions, hidden until it is destroyed: a blast at the bonnet with its bang, and
// fire and smoke from the cab.
engine::GameObject& explosion(engine::Transform& boss, const char* name, Vector3 at, bool bang) {
    auto& go = engine::createObject(name, &boss);
    go.transform().setLocalPosition(at);
    go.transform().setLocalEulerAngles({-90.f, 0.f, 0.f}); // flames rise
    fire(go, {1.f, 0.6f, 0.15f, 1.f}, 1.1f, 5.f, 70.f, 0.7f);
    auto& smoke = engine::createObject("Smoke", &go.transform());
    auto& ps = fire(smoke, {0.22f, 0.22f, 0.24f, 0.8f}, 1.4f, 3.f, 25.f, 1.8f);
    ps.material = engine::makeMaterial("BossSmoke", Color::white(), engine::BlendMode::Transparent);
    if (bang) {
        auto& source = go.add<engine::AudioSource>();
        source.clip = sound::explosion();
        source.playOnAwake = true; // each time the wreck catches fire
    }
    go.setActive(false);
    return go;
}

// The health bar over the car: its image's fill is the boss's health, the strip shows it.
engine::GameObject& healthBar(engine::Transform& boss) {
    static const auto back = engine::MeshBuilder()
                                 .color({0.05f, 0.05f, 0.06f, 1.f})
                                 .box({}, {kBarWidth + 0.1f, kBarHeight + 0.1f, 0.04f})
                                 .share("BossBarBack");
    static const auto strip = engine::MeshBuilder()
                                  .color(Color::white())
                                  .box({}, {kBarWidth, kBarHeight, 0.05f})
                                  .share("BossBarFill");
    auto& bar = engine::createObject("BossHealth", &boss);
    bar.transform().setLocalPosition({0.f, art::kRammerSize.y + kBarAbove, 0.f});
    art::show("Back", back, {0.f, 0.f, -0.03f}, &bar.transform());
    auto& fill = art::show("Fill", strip, {}, &bar.transform());
    auto& image = bar.add<engine::Image>().filled(engine::FillMethod::Horizontal);
    image.raycastTarget = false;
    auto& picture = bar.add<HealthBarFill>();
    picture.image = &image;
    picture.fill = &fill.transform();
    picture.width = kBarWidth;
    return bar;
}

void targetArrow(engine::Transform& boss) {
    static const auto mesh = [] {
        const auto tip = engine::Quaternion::euler(kArrowTip, 0.f, 0.f);
        engine::MeshBuilder b;
        b.color(kArrowColour).box(tip * Vector3{0.f, 0.f, -0.35f}, {0.32f, 0.1f, 0.8f}, tip);
        const Vector3 a = tip * Vector3{-0.5f, 0.f, 0.05f}, c = tip * Vector3{0.5f, 0.f, 0.05f},
                      point = tip * Vector3{0.f, 0.f, 0.75f}, lift = tip * Vector3{0.f, 0.05f, 0.f};
        b.triangle(a + lift, point + lift, c + lift).triangle(c - lift, point - lift, a - lift);
        return b.share("TargetArrow");
    }();
    // Out of sight until the car it rides over is on the road.
    auto& arrow = art::show("TargetIndicator", mesh, {0.f, -50.f, 0.f});
    auto material = engine::makeMaterial("TargetArrow", Color::white());
    material->unlit = true; // reads at night as well
    arrow.getComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    auto& indicator = arrow.add<TargetIndicator>();
    indicator.target = &boss;
    indicator.height = kArrowHeight;
}
} // namespace

void buildBoss() {
    auto& go = engine::createObject("EnemyBoss");
    go.setTag("Boss"); // what the car's guns and missiles aim at, and what the car knows rams it
    // Head on in the spawn lane: its own forward is down the road.
    go.transform().setPositionAndRotation({kSpawnPoint.x, 0.f, kBossStart},
                                          engine::Quaternion::euler(0.f, 180.f, 0.f));
    auto& boss = go.add<EnemyBoss>();
    boss.speed = kBossSpeed;
    auto& body = go.add<engine::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    const Vector3 size = art::kRammerSize + Vector3{0.3f, 0.f, art::kRammerPlough};
    auto& box = go.add<engine::BoxCollider>();
    box.size = size;
    box.center = {0.f, size.y * 0.5f, art::kRammerPlough * 0.5f};

    static const auto look = art::rammer(kBossPaint);
    static const auto grinder = art::rammerGrinder();
    art::show("Body", look, {}, &go.transform());
    art::show("Grinder", grinder, art::kGrinderAt, &go.transform()).add<RotateBoss>();
    enemy::shadow(go.transform(), size);
    boss.health = &healthBar(go.transform());
    boss.Explosion1 = &explosion(go.transform(), "Explosion1", {0.f, 1.f, 2.2f}, true);
    boss.Explosion2 = &explosion(go.transform(), "Explosion2", {0.f, 1.9f, -1.2f}, false);
    // Its burning drums ride beside it down the road.
    auto& dropper = engine::createObject("DrumDropper", &go.transform());
    fitDrumDropper(dropper);

    targetArrow(go.transform());
}

} // namespace content::gameplay
