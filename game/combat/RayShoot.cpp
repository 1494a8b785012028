/*
 * Settles the whole shot in start: one ray finds the end point, and the explosion and the line are
 * both placed by it. A struck object is told of the damage by message, so the ray needs no
 * knowledge of its type.
 */
#include "game/combat/RayShoot.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void RayShoot::start() {
    const engine::Vector3 from = transform().position(), nose = transform().forward();
    const auto rotation = transform().rotation();
    engine::GameObject* explosion = nullptr;
    engine::RaycastHit hit;
    if (engine::Physics::raycast(from, nose, hit, float(Range))) {
        AimPoint = hit.point;
        if (Explosion) explosion = &engine::instantiate(Explosion, AimPoint, rotation);
        if (hit.collider) hit.collider->gameObject().sendMessage("ApplyDamage", DamageBase::Damage);
    } else {
        // The end of the ray's reach, ahead of where it was fired.
        AimPoint = from + nose * float(Range);
        if (Explosion) explosion = &engine::instantiate(Explosion, AimPoint, rotation);
    }
    // The explosion's damage takes over this shot's target tags.
    if (explosion)
        if (auto* damage = explosion->getComponent<DamageBase>()) damage->TargetTag = TargetTag;
    if (auto* line = Trail.get()) {
        // The line needs two points before its ends can be set.
        if (line->positionCount() < 2) line->setPositionCount(2);
        line->setPosition(0, from);
        line->setPosition(1, AimPoint);
    }
    engine::destroy(&gameObject(), LifeTime);
}
