/*
 * Fires projectiles and runs the magazine, the spin and the target lock of one barrel. Shoot
 * checks ammunition and interval, then creates flash, rounds and casing, giving each round the
 * owner, the tags and the current lock. update does the spin, seeking and reloading only while
 * OnActive is set. Shoot itself doesn't look at OnActive.
 */
#include "game/combat/WeaponLauncher.h"

#include "engine/physics/Rigidbody.h"
#include "game/combat/Damage.h"

#include <algorithm>

void WeaponLauncher::describe(engine::Operations<WeaponLauncher>& ops) {
    ops.inherit<WeaponBase>();
    ops.operation("Shoot", &WeaponLauncher::Shoot);
}

void WeaponLauncher::start() {
    if (!Owner) Owner = &transform().root().gameObject();
    if (!audioSource) {
        if (auto* source = getComponent<engine::AudioSource>())
            audioSource = source;
        else
            gameObject().add<engine::AudioSource>();
    }
}

void WeaponLauncher::Shoot() {
    // Topped up before each shot, so the decrement below brings it back to 0 and not lower; reload
    // skips such launchers.
    if (InfinityAmmo)
        Ammo = 1;
    else if (Ammo < 1)
        return;
    const float now = engine::Time::time();
    // FireRate counts here and again at the end of Shoot: with 0.01, a shot at 5.00 leaves
    // nextFireTime at 5.01, and the next one passes from 5.02.
    if (now < nextFireTime + FireRate) return;
    nextFireTime = now;
    torqueTemp = TorqueSpeedAxis;
    --Ammo;

    engine::Vector3 at = transform().position();
    engine::Quaternion rot = transform().rotation();
    engine::Vector3 forward = transform().forward();
    // Points take turns: with three, the index runs 0, 1, 2, 0. An empty entry uses the launcher's
    // own pose but still takes its turn.
    if (!MissileOuter.empty()) {
        if (auto* outer = MissileOuter[size_t(currentOuter) % MissileOuter.size()].get()) {
            at = outer->position();
            rot = outer->rotation();
        }
        currentOuter = (currentOuter + 1) % int(MissileOuter.size());
    }

    if (Muzzle) {
        auto& flash = engine::instantiate(Muzzle, at, rot, &transform());
        engine::destroy(flash, MuzzleLifeTime);
        if (!MissileOuter.empty())
            if (auto* outer = MissileOuter[size_t(currentOuter)].get()) flash.transform().setParent(outer);
    }

    for (int i = 0; i < NumBullet && Missile; ++i) {
        const engine::Vector3 spread{engine::Random::range(-Spread, Spread),
                                     engine::Random::range(-Spread, Spread),
                                     engine::Random::range(-Spread, Spread)};
        auto& projectile = engine::instantiate(Missile, at, rot);
        if (auto* damage = projectile.getComponent<DamageBase>()) {
            damage->Owner = Owner;
            damage->TargetTag = TargetTag;
            damage->IgnoreTag = IgnoreTag;
        }
        if (auto* mover = projectile.getComponent<WeaponBase>()) {
            mover->Owner = Owner;
            mover->Target = target;
            mover->TargetTag = TargetTag;
            mover->IgnoreTag = IgnoreTag;
        }
        // Spread 5 shifts each axis by up to 0.05 before the direction is applied. It starts from
        // the launcher's forward, not the muzzle point's.
        const engine::Vector3 direction = forward + spread / 100.f;
        projectile.transform().setForward(direction);
        auto* body = projectile.getComponent<engine::Rigidbody>();
        if (RigidbodyProjectile && body) {
            // The round takes over the shooter's velocity first, so the launch force adds to the
            // speed of a moving car.
            if (auto* owner = Owner.get())
                if (auto* ownerBody = owner->getComponent<engine::Rigidbody>())
                    body->setVelocity(ownerBody->velocity());
            body->addForce(direction * ForceShoot);
        }
    }

    if (Shell) {
        engine::Transform* point = &transform();
        if (!ShellOuter.empty())
            if (auto* outer = ShellOuter[size_t(currentOuter) % ShellOuter.size()].get()) point = outer;
        auto& shell = engine::instantiate(Shell, point->position(), engine::Random::rotation());
        engine::destroy(shell, ShellLifeTime);
        if (auto* body = shell.getComponent<engine::Rigidbody>())
            body->addForce(point->forward() * float(ShellOutForce));
    }

    nextFireTime += FireRate;
}

void WeaponLauncher::update() {
    if (!CurrentCamera) CurrentCamera = engine::Camera::main();
    if (!OnActive) return;

    if (auto* spun = TorqueObject.get()) {
        const float dt = engine::Time::deltaTime();
        spun->transform().rotate(torqueTemp * dt);
        // Eases the spin towards zero: a 0.02 s frame takes off 1%. Capping dt at 1 limits the
        // loss to half in one long frame.
        torqueTemp = engine::lerp(torqueTemp, engine::Vector3{}, kTorqueEase * std::min(dt, 1.f));
    }
    if (Seeker) seek();
    reload();
}

bool WeaponLauncher::lockable(const engine::GameObject& go) const {
    if (!go.activeInHierarchy()) return false;
    const engine::Vector3 to = go.transform().position() - transform().position();
    const float d = to.magnitude();
    if (d > DistanceLock) return false;
    // The distance test comes first because dividing by a near-zero length would give no usable
    // direction. The default 0.8 admits targets within about 37 degrees of forward.
    return d < 1e-4f || engine::dot(to / d, transform().forward()) > AimDirection;
}

engine::GameObject* WeaponLauncher::lockCandidate(const std::string& tag) const {
    engine::GameObject* best = nullptr;
    float bestDistance = 0.f;
    engine::findGameObjectsWithTag(tag, found_);
    for (auto* go : found_) {
        if (!lockable(*go)) continue;
        const float d = engine::distance(go->transform().position(), transform().position());
        if (!best || d < bestDistance) best = go, bestDistance = d;
    }
    return best;
}

void WeaponLauncher::seek() {
    const float now = engine::Time::time();
    // A lock holds while its target stays lockable, even if another object comes nearer.
    if (auto* locked = target.get(); locked && lockable(*locked)) return;
    target.reset();
    engine::GameObject* found = nullptr;
    // Tag order is priority: a candidate under the first tag wins over a nearer one under the
    // second.
    for (const auto& tag : TargetTag)
        if ((found = lockCandidate(tag))) break;
    if (!found) {
        candidate_.reset();
        timetolockcount = now;
        return;
    }
    if (candidate_.get() != found) {
        // A new candidate has to stay in sight for the whole lock time.
        candidate_ = found;
        // With TimeToLock 2, a candidate first seen at 10 s is locked at 12 s. Another object
        // becoming the choice restarts the clock.
        timetolockcount = now;
    }
    if (now >= timetolockcount + TimeToLock) target = found;
}

void WeaponLauncher::reload() {
    const float now = engine::Time::time();
    // A launcher that never runs dry never reloads.
    if (!Reloading && Ammo < 1 && !InfinityAmmo) {
        Reloading = true;
        reloadTimeTemp = now;
        target.reset();
    }
    if (!Reloading) return;
    // Runs from 1 down to 0: half a second into a one-second reload it is 0.5.
    ReloadingProcess = (reloadTimeTemp + ReloadTime - now) / ReloadTime;
    if (now >= reloadTimeTemp + ReloadTime) {
        Ammo = AmmoMax;
        Reloading = false;
    }
}
