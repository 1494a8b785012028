/*
 * Moves the bullet straight at the first child of the player's car, re-aiming each frame, while a
 * separate routine ends its life.
 */
#include "game/enemies/BulletMoveToPlayer.h"

#include "engine/physics/Collider.h"
#include "game/combat/DamageManager.h"
#include "game/gameplay/VX_GamePlayHandler.h"

void BulletMoveToPlayer::start() {
    transform().setParent(nullptr, true);
    startRoutine(Life());
}

engine::Routine BulletMoveToPlayer::Life() {
    // At normal time scale this allows about 25 units of flight; slowed game time shortens the
    // reach, not the life.
    co_await engine::realtime(kLife);
    if (auto* e = expolision.get()) e->setActive(false);
    engine::destroy(gameObject());
}

void BulletMoveToPlayer::update() {
    const VX_GamePlayHandler* gp = VX_GamePlayHandler::Instacne.get();
    const engine::GameObject* car = gp ? gp->player.get() : nullptr;
    const engine::Transform* aim = car ? car->transform().child(0) : nullptr;
    if (!aim) return;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = aim->position();
    const engine::Vector3 gap = to - from;
    const float step = kSpeed * engine::Time::deltaTime();
    const float d = gap.magnitude();
    // Landing exactly on the aim when it is within one step prevents overshooting, and also avoids
    // dividing by a zero distance.
    transform().setPosition(d <= step ? to : from + gap * (step / d));
}

void BulletMoveToPlayer::onTriggerEnter(engine::Collider& other) {
    auto* e = expolision.get();
    if (e) e->transform().setPosition(transform().position());
    if (!other.gameObject().compareTag("bombCar")) return;
    if (e) e->setActive(true);
    if (auto* health = DamageManager::Instance.get()) health->ApplyDamageToPlayer(kDamage);
}
