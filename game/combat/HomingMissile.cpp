/*
 * Moves the rocket in the physics step while Player is set: near that object it flies along its
 * nose and turns toward target, and farther off it drifts by vx, vy and vz in world space.
 */
#include "game/combat/HomingMissile.h"

void HomingMissile::start() {
    if (auto* player = engine::findWithTag("Player")) pc = player->getComponent<engine::VehicleController>();
    Player = nullptr;
}

void HomingMissile::fixedUpdate() {
    auto* body = rocketRigidbody.get();
    auto* player = Player.get();
    if (!body || !player) return;
    const float dt = engine::Time::fixedDeltaTime();
    dist = engine::distance(player->transform().position(), transform().position());
    // The range is measured to Player, not to target, so target may lie at any distance.
    if (dist < kHomingRange) {
        const float carSpeed = pc ? pc->speed : 0.f;
        body->setVelocity(transform().forward() * (speed + carSpeed * dt));
        if (auto* aim = target.get()) {
            const engine::Vector3 to = aim->position() - transform().position();
            if (to.sqrMagnitude() > 0.f)
                body->moveRotation(engine::rotateTowards(transform().rotation(),
                                                         engine::Quaternion::lookRotation(to), turn));
        }
    } else {
        transform().translate(engine::Vector3{vx, vy, vz} * dt, engine::Space::World);
    }
}
