/*
 * Throws the bus by physics, with the force centred on the bus itself; without a Rigidbody it only
 * logs.
 */
#include "game/combat/BusCollision.h"

#include "engine/physics/Rigidbody.h"

void BusCollision::PlayBusAnimation() {
    engine::log("Bus Running");
    if (auto* body = getComponent<engine::Rigidbody>())
        body->addExplosionForce(kForce, transform().position(), BusExplosionRadius, kUpwards);
}
