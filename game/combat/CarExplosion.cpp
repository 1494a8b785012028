/*
 * Pushes outward from its own position; a body with several colliders in reach is pushed once for
 * each.
 */
#include "game/combat/CarExplosion.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void CarExplosion::start() {
    const auto centre = transform().position();
    for (auto* c : engine::Physics::overlapSphere(centre, radius))
        if (auto* body = c->attachedRigidbody()) body->addExplosionForce(expforce, centre, radius);
}
