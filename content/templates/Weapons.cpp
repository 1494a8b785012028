/*
 * Arms the player's car: two roof guns, two missile pods, a boost flame, and health with its body
 * fire. Guns and pods come from one helper that nests a barrel, holding aim and launcher, under a
 * mount that holds the controller; the caller then sets ammunition, timing and muzzle points on
 * the launcher it gets back. The pods and the boost flame are handed to the player handler by
 * pointer, the body fire to the damage manager. Both flames and the anti-aircraft pod start
 * switched off and wait to be activated.
 */
#include "content/templates/Weapons.h"

#include "content/art/ArtObjects.h"
#include "content/templates/Explosions.h"
#include "content/templates/Projectiles.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/DamageManager.h"
#include "game/combat/GunAim.h"
#include "game/combat/WeaponController.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace content {
namespace {

// What a designer tunes about the car's weapons.
constexpr float kHealth = 100.f;
constexpr float kGunFireRate = 0.05f; // a shot every 0.1 s per gun
// At a shot every 0.1 s a full magazine lasts about 3.6 s, and with 3 damage a bullet it is worth
// 108 if every one hits.
constexpr int kGunMagazine = 36;
constexpr float kGunReload = 1.4f;
constexpr float kGunSpread = 1.2f;
constexpr float kMissileFireRate = 0.25f;
constexpr float kMissileLockSeconds = 1.f;
constexpr float kAntiAircraftPitch = -14.f;                            // degrees up
const std::vector<std::string> kCarTargets{"Enemy", "Enemy2", "Boss"}; // the oncoming boss too
const std::vector<std::string> kAircraftTargets{"DisHeli"};

engine::MeshPtr gunMesh() {
    static const engine::MeshPtr m = engine::MeshBuilder()
                                         .color({0.18f, 0.19f, 0.21f, 1.f})
                                         .box({0, 0, 0}, {0.28f, 0.22f, 0.5f})
                                         .color({0.1f, 0.1f, 0.11f, 1.f})
                                         .cylinder({0, 0.03f, 0.45f}, {0, 0, 1}, 0.045f, 0.55f, 8)
                                         .share("RoofGun");
    return m;
}
engine::MeshPtr podMesh() {
    static const engine::MeshPtr m = engine::MeshBuilder()
                                         .color({0.25f, 0.27f, 0.24f, 1.f})
                                         .box({0, 0, 0}, {0.55f, 0.28f, 0.8f})
                                         .color({0.08f, 0.08f, 0.09f, 1.f})
                                         .cylinder({-0.13f, 0, 0.41f}, {0, 0, 1}, 0.08f, 0.04f, 8)
                                         .cylinder({0.13f, 0, 0.41f}, {0, 0, 1}, 0.08f, 0.04f, 8)
                                         .share("MissilePod");
    return m;
}
engine::MeshPtr mountMesh() {
    static const engine::MeshPtr m = engine::MeshBuilder()
                                         .color({0.12f, 0.12f, 0.13f, 1.f})
                                         .box({}, {0.2f, 0.12f, 0.2f})
                                         .share("GunMount");
    return m;
}

// Position and rotation are local to the parent, so a point under a barrel follows wherever that
// barrel turns.
engine::Transform& point(engine::Transform& parent, const char* name, engine::Vector3 at,
                         engine::Quaternion rotation = {}) {
    auto& go = engine::createObject(name, &parent);
    go.transform().setLocalPosition(at);
    go.transform().setLocalRotation(rotation);
    return go.transform();
}

// A gun object with its controller and one aimed launcher.
WeaponLauncher& gun(engine::Transform& car, const char* name, engine::Vector3 at,
                    const std::vector<std::string>& aimAt, float projectileSpeed, engine::MeshPtr look,
                    engine::Quaternion pitch = {}) {
    auto& mount = point(car, name, at);
    art::show("Mount", mountMesh(), {0, -0.1f, 0}, &mount);
    // The pitch goes on the barrel alone, so a pod that looks up still stands on a level mount.
    auto& barrel = point(mount, "Barrel", {}, pitch);
    art::show("Gun", std::move(look), {}, &barrel);
    auto& aim = barrel.gameObject().add<GunAim>();
    aim.TargetTag = aimAt;
    aim.projectileSpeed = projectileSpeed;
    auto& launcher = barrel.gameObject().add<WeaponLauncher>();
    launcher.IgnoreTag = {"Player"};
    // Controller and aim get the same tags; if they differed, the weapon could pick one target and
    // point at another.
    mount.gameObject().add<WeaponController>().TargetTag = aimAt;
    return launcher;
}

// The particles travel about 4 x 0.35 = 1.4 m before they die, shrinking to 0.3 of their size,
// which gives the flame its taper. It is returned inactive, so nothing burns until whoever keeps
// the pointer switches it on.
engine::GameObject& flame(engine::Transform& parent, const char* name, engine::Vector3 at,
                          engine::Color color, float size, engine::Quaternion facing) {
    auto& go = point(parent, name, at, facing).gameObject();
    auto& ps = go.add<engine::ParticleSystem>();
    ps.startLifetime = 0.35f;
    ps.startSpeed = 4.f;
    ps.startSize = size;
    ps.startColor = color;
    ps.colorOverLifetime = true;
    ps.endColor = {color.r, color.g, color.b, 0.f};
    ps.endSizeScale = 0.3f;
    ps.emission.rateOverTime = 70.f;
    ps.shape.angle = 12.f;
    ps.material = engine::makeMaterial(name, engine::Color::white(), engine::BlendMode::Additive);
    go.setActive(false);
    return go;
}

} // namespace

void fitWeapons(engine::GameObject& car, engine::Vector3 size, VX_PlayerHandler& handler) {
    auto& root = car.transform();
    // The 0.12 makes room for the mount, whose box reaches from 0.16 to 0.04 below this height. On
    // a car 1.5 m high the guns sit at 1.62 and the mount spans 1.46 to 1.58, sunk slightly into
    // the roof so that no gap shows.
    const float roof = size.y + 0.12f;
    const float side = size.x * 0.3f;

    for (auto [name, x] : {std::pair{"GunHandleL", -side}, std::pair{"GunHandleR", side}}) {
        auto& l = gun(root, name, {x, roof, size.z * 0.05f}, kCarTargets, kPlayerBulletSpeed, gunMesh());
        l.Missile = playerBullet();
        l.Muzzle = gunFlash();
        l.MuzzleLifeTime = 0.06f;
        l.Shell = bulletCasing();
        l.ShellLifeTime = 1.2f;
        l.ShellOutForce = 2;
        l.FireRate = kGunFireRate;
        l.Ammo = l.AmmoMax = kGunMagazine;
        l.ReloadTime = kGunReload;
        l.Spread = kGunSpread;
        // On the barrel's axis and just past its end: the tube reaches z 0.725, the muzzle is at
        // 0.75.
        l.MissileOuter = {&point(l.transform(), "Muzzle", {0, 0.03f, 0.75f})};
        // Casings leave on the outer side of each gun, 2 cm clear of its housing, and the yaw of
        // 90 degrees either way turns the ejector away from the car's middle.
        l.ShellOuter = {&point(l.transform(), "Ejector", {x < 0 ? -0.16f : 0.16f, 0.05f, 0.f},
                               engine::Quaternion::euler(0, x < 0 ? -90.f : 90.f, 0))};
    }

    auto pod = [&](const char* name, const engine::Template& missile, const std::vector<std::string>& aimAt,
                   engine::Quaternion pitch) {
        // A missile gains speed in flight, so the aim leads its target by an average speed instead
        // of the start or top speed.
        auto& l = gun(root, name, {0.f, roof + 0.05f, -size.z * 0.25f}, aimAt, kMissileAverageSpeed,
                      podMesh(), pitch);
        l.Missile = missile;
        l.Muzzle = missileFlash();
        l.MuzzleLifeTime = 0.15f;
        l.FireRate = kMissileFireRate;
        l.InfinityAmmo = true;
        // The pod locks what it keeps in its sights and hands it to the missiles it fires.
        l.Seeker = true;
        l.TimeToLock = kMissileLockSeconds;
        // The x offsets match the two tube openings in podMesh and have to move with them; z 0.55
        // lies ahead of their rims at 0.43.
        l.MissileOuter = {&point(l.transform(), "TubeL", {-0.13f, 0, 0.55f}),
                          &point(l.transform(), "TubeR", {0.13f, 0, 0.55f})};
        // The launcher sits on the barrel, so its parent is the mount. The handler thus gets the
        // object that holds the whole pod, controller included; this depends on gun() nesting the
        // barrel directly under the mount.
        return &l.transform().parent()->gameObject();
    };
    handler.Simple_Missile = pod("Simple_Missile", simpleMissile(), kCarTargets, {});
    handler.Heli_Missile = pod("Heli_Missile", heliMissile(), kAircraftTargets,
                               engine::Quaternion::euler(kAntiAircraftPitch, 0, 0));
    // Both pods stand on the same spot of the roof, so one has to be off while the other shows.
    // The car starts with the ordinary one.
    handler.Heli_Missile->setActive(false);

    // Turned by 180 degrees so that it blows backwards, from 0.1 m behind the rear end.
    handler.BoostAir = &flame(root, "BoostAir", {0.f, 0.35f, -size.z * 0.5f - 0.1f}, {0.35f, 0.6f, 1.f, 0.9f},
                              0.45f, engine::Quaternion::euler(0, 180.f, 0));

    auto& health = car.add<DamageManager>();
    health.HP = kHealth;
    health.Effect = explosionEffect();
    // The pitch of -90 degrees makes the fire rise. On a car 4.5 m long it burns 0.9 m ahead of
    // the middle.
    health.BodyFireEffect = &flame(root, "BodyFire", {0.f, size.y * 0.8f, size.z * 0.2f},
                                   {1.f, 0.5f, 0.1f, 0.9f}, 0.8f, engine::Quaternion::euler(-90.f, 0, 0));
}

} // namespace content
