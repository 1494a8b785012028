#pragma once
// One barrel of a gun: keeps the fire interval and the magazine with its reload, makes the muzzle
// flash, the projectiles and the casings at its muzzle points in turn, and, as a seeker, locks
// onto a target that stays in front of it long enough and hands it to its projectiles.
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "game/combat/WeaponBase.h"

class WeaponLauncher : public WeaponBase {
public:
    HG_COMPONENT(WeaponLauncher)
    HG_FIELD(engine::Ref<engine::AudioSource>, ad);
    HG_FIELD(bool, OnActive, false);
    HG_FIELD(bool, OnScreenAiming, false);
    HG_FIELD(std::vector<engine::Ref<engine::Transform>>, MissileOuter);
    HG_FIELD(engine::Template, Missile);
    HG_FIELD(float, FireRate, 0.01f);
    // Random turn of each projectile per axis, in hundredths of a unit of direction.
    HG_FIELD(float, Spread, 0.f);
    HG_FIELD(float, ForceShoot, 8000.f);
    HG_FIELD(int, NumBullet, 1);
    HG_FIELD(int, Ammo, 10);
    HG_FIELD(int, AmmoMax, 10);
    HG_FIELD(bool, InfinityAmmo, false);
    HG_FIELD(float, ReloadTime, 1.f);
    HG_FIELD(bool, ShowHUD, true);
    HG_FIELD(int, MaxAimRange, 10000);
    HG_FIELD(float, DistanceLock, 200.f);
    HG_FIELD(float, TimeToLock, 2.f);
    // Least cosine between the launcher's forward and a target it may lock.
    HG_FIELD(float, AimDirection, 0.8f);
    HG_FIELD(bool, Seeker, false);
    HG_FIELD(engine::Template, Shell);
    HG_FIELD(float, ShellLifeTime, 4.f);
    HG_FIELD(std::vector<engine::Ref<engine::Transform>>, ShellOuter);
    HG_FIELD(int, ShellOutForce, 300);
    HG_FIELD(engine::Template, Muzzle);
    HG_FIELD(float, MuzzleLifeTime, 2.f);

    // Run-time state.
    HG_FIELD(float, timetolockcount, 0.f);
    HG_FIELD(float, nextFireTime, 0.f);
    HG_FIELD(engine::Ref<engine::GameObject>, target);
    HG_FIELD(engine::Vector3, torqueTemp);
    HG_FIELD(float, reloadTimeTemp, 0.f);
    HG_FIELD(engine::Ref<engine::AudioSource>, audioSource);
    HG_FIELD(bool, Reloading, false);
    HG_FIELD(float, ReloadingProcess, 0.f);
    HG_FIELD(engine::Vector3, AimPoint);
    HG_FIELD(engine::Ref<engine::GameObject>, AimObject);
    HG_FIELD(engine::Ref<engine::Camera>, CurrentCamera);
    HG_FIELD(engine::Vector2, crosshairPos);
    HG_FIELD(int, currentOuter, 0);

    static constexpr float kTorqueEase = 0.5f; // share of the spin lost per second

    static void describe(engine::Operations<WeaponLauncher>& ops);

    void start() override;
    void update() override;

    void Shoot();

private:
    void seek();
    void reload();
    engine::GameObject* lockCandidate(const std::string& tag) const;
    bool lockable(const engine::GameObject& go) const;
    engine::Ref<engine::GameObject> candidate_;
    mutable std::vector<engine::GameObject*> found_; // scratch of a target search
};
