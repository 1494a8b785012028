/*
 * Schedules the bullet's removal, then each physics step either sets its velocity along its nose
 * or, with RigidbodyProjectile, leaves the motion to physics and turns the nose along it.
 */
#include "game/combat/MoverBullet.h"

#include "engine/physics/Rigidbody.h"

void MoverBullet::start() { engine::destroy(gameObject(), Lifetime); }

void MoverBullet::fixedUpdate() {
    if (auto* body = getComponent<engine::Rigidbody>()) {
        if (!RigidbodyProjectile) {
            body->setVelocity(transform().forward() * Speed);
        } else {
            const auto v = body->velocity();
            if (v.sqrMagnitude() > 0.f) transform().setForward(v);
        }
    }
    // Speeds up by SpeedMult per second while below its top speed.
    if (Speed < SpeedMax) Speed += SpeedMult * engine::Time::fixedDeltaTime();
}
