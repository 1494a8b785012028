#include "game/world/VX_BarrierCollisionProtector1.h"

#include "engine/physics/Collider.h"

void VX_BarrierCollisionProtector1::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag("enemy_don")) return;
    if (!playerRigid)
        if (auto* parent = other.transform().parent())
            playerRigid = parent->gameObject().getComponent<engine::Rigidbody>();
    auto* body = playerRigid.get();
    if (!body) return;
    // The drift goes first, then the push: our impulses act at once, so the other order would
    // wipe the push out with the drift.
    auto v = body->velocity();
    body->setVelocity({0.f, v.y, v.z});
    auto w = body->angularVelocity();
    body->setAngularVelocity({w.x, 0.f, 0.f});
    const float push = collisionSide == CollisionSide::Left ? kPush : -kPush;
    body->addRelativeForce({push, 0.f, 0.f}, engine::ForceMode::Impulse);
}
