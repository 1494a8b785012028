/*
 * Throws away an object tagged "enemy" on collision and destroys it after a short wait. The
 * collision handler stores the object and its body in fields, and the routine it starts reads the
 * stored object once the wait is over.
 */
#include "game/enemies/EnemyAI.h"

#include "engine/physics/Collision.h"

void EnemyAI::describe(engine::Operations<EnemyAI>& ops) {
    ops.operation("disableShooting", &EnemyAI::disableShooting);
}

void EnemyAI::start() {
    if (auto* a = anim_don.get()) a->setBool("flip", false);
    once = false;
    health = kStartHealth;
}

void EnemyAI::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.compareTag("enemy")) return;
    enemy = &collision.gameObject();
    rb = collision.rigidbody ? collision.rigidbody : collision.gameObject().getComponent<engine::Rigidbody>();
    if (auto* body = rb.get()) {
        // Clears just the vertical freeze and keeps the other constraints; with it set, the upward
        // force could not lift the body.
        body->setConstraints(body->constraints() & ~engine::RigidbodyConstraints::FreezePositionY);
        const engine::Vector3 right = transform().right(), up = transform().up();
        body->addForce(right * power_forward);
        body->addForce(up * power_up);
        // With the default fields the torque is 100 * 360 = 36000 about this object's up axis.
        body->addTorque(up * (torque * turn));
    }
    startRoutine(hehe());
}

engine::Routine EnemyAI::hehe() {
    co_await engine::seconds(kKnockedAwaySeconds);
    if (auto* e = enemy.get()) engine::destroy(e);
}

void EnemyAI::disableShooting() {
    if (auto* c = esc.get()) c->setEnabled(false);
}
