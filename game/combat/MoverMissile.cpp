/*
 * Flies the missile in two loops: the physics step sets its velocity along the nose, and the frame
 * update turns that nose toward Target, so steering bends the path. A seeker looks for a target of
 * its own after a delay, and a target that leaves the nose's cone is dropped, which opens the way
 * to another search.
 */
#include "game/combat/MoverMissile.h"

#include "engine/physics/Rigidbody.h"
#include "game/combat/Damage.h"

void MoverMissile::start() {
    timeCount = engine::Time::time();
    engine::destroy(&gameObject(), LifeTime);
}

void MoverMissile::fixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    if (auto* body = getComponent<engine::Rigidbody>()) {
        const engine::Vector3 wobble{engine::Random::range(-Noise.x, Noise.x),
                                     engine::Random::range(-Noise.y, Noise.y),
                                     engine::Random::range(-Noise.z, Noise.z)};
        body->setVelocity(transform().forward() * (Speed * step) + wobble);
    }
    if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void MoverMissile::update() {
    // With a LifeTime of 5 this is due from 4.5 seconds on, ahead of the removal scheduled in
    // start.
    if (engine::Time::time() >= timeCount + LifeTime - kExplodeBeforeEnd)
        if (auto* damage = getComponent<Damage>()) damage->Enemy_Active();

    if (auto* target = Target.get()) {
        const engine::Vector3 to = target->transform().position() - transform().position();
        if (to.sqrMagnitude() > 0.f) {
            const auto look = engine::Quaternion::lookRotation(to);
            transform().setRotation(
                engine::slerp(transform().rotation(), look, engine::Time::deltaTime() * Damping));
            // The limit is a cosine: 0.5 lets go of a target more than 60 degrees off the nose.
            if (engine::dot(transform().forward(), to.normalized()) < TargetLockDirection) Target = nullptr;
        }
    }

    if (Seeker) {
        // Counts frames, not seconds: with DurationLock 40 the first search comes on the 41st
        // update. The count is not reset, so later searches do not wait.
        if (timetorock <= DurationLock) ++timetorock;
        if (timetorock > DurationLock && !locked && !Target)
            if (auto* found = search()) {
                Target = found;
                locked = true;
            }
    }
    if (!Target) locked = false;
}

engine::GameObject* MoverMissile::search() const {
    engine::GameObject* best = nullptr;
    float nearest = float(DistanceLock);
    const engine::Vector3 at = transform().position(), nose = transform().forward();
    for (const auto& tag : TargetTag)
        for (auto* go : engine::findGameObjectsWithTag(tag)) {
            const engine::Vector3 to = go->transform().position() - at;
            const float d = to.magnitude();
            // Skipping a zero distance also protects the division below.
            if (d >= nearest || d <= 0.f) continue;
            if (engine::dot(nose, to / d) < TargetLockDirection) continue;
            best = go;
            nearest = d;
        }
    return best;
}
