#include "game/enemies/EnemyBoss.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/DamageManager.h"
#include "game/enemies/CarCheck.h"
#include "game/enemies/RunEnd.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/SavedState.h"

#include <algorithm>

void EnemyBoss::describe(engine::Operations<EnemyBoss>& ops) {
    ops.computed("healthFill", [](const EnemyBoss& b) { return b.healthFill(); });
    ops.operation("Respawn", &EnemyBoss::Respawn);
}

bool EnemyBoss::isBossLevel(int level) {
    return std::find(kBossLevels.begin(), kBossLevels.end(), level) != kBossLevels.end();
}

namespace {
engine::GameObject* playerCar() {
    auto* gp = VX_GamePlayHandler::Instacne.get();
    return gp ? gp->player.get() : nullptr;
}
} // namespace

void EnemyBoss::start() {
    if (!isBossLevel(engine::Prefs::getInt(SavedState::Currentlevel))) {
        gameObject().setActive(false);
        return;
    }
    startRoutine(drive());
    startRoutine(distanceCheck());
}

engine::Routine EnemyBoss::drive() {
    for (;;) {
        co_await engine::seconds(kDriveDelay); // a frame later at the soonest
        // Once the car is out of the run it stops where it is: driving on, it would shove the
        // wreck down the road and off the end of the world.
        if (rammed_ || enemies::carOutOfRun()) continue;
        auto p = transform().position();
        p.z -= speed * engine::Time::deltaTime();
        transform().setPosition(p);
    }
}

engine::Routine EnemyBoss::distanceCheck() {
    for (;;) {
        co_await engine::seconds(kCheckDelay);
        // Before the run's car is on the road there is nothing to measure against.
        auto* car = playerCar();
        if (!car) continue;
        player = car;
        PlayerCarLocation = car->transform().position().z;
        Enemy = &gameObject();
        EnemyCarlocation = transform().position().z;
        CheckDistance = EnemyCarlocation - PlayerCarLocation;
        if (CheckDistance < kPassedBy) Respawn();
    }
}

void EnemyBoss::Respawn() {
    auto* car = playerCar();
    if (!car) return;
    player = car;
    const engine::Vector3 at = car->transform().position();
    PlayerCarLocation = at.z;
    auto* gp = VX_GamePlayHandler::Instacne.get();
    if (gp && !gp->level2) {
        gp->level2 = true; // the next return puts it back
        return;
    }
    transform().setPosition({at.x, at.y, at.z + kReturnAhead});
    setColliders(true);
    if (auto* image = healthImage()) image->setFillAmount(1.f);
    showExplosions(false);
}

void EnemyBoss::onCollisionEnter(const engine::Collision& collision) {
    if (collision.compareTag("Player")) {
        // A car already out of the run is not killed again: the fail panel would pay twice.
        // The armoured boss stops the car dead, whenever they meet: bounced back off it, the car
        // would roll down the road and off the end of the world.
        if (auto* body = collision.rigidbody) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        auto* handler = VX_PlayerHandler::Instance.get();
        if (!handler || runOver()) return;
        rammed_ = true;
        handler->HPZero();
        return;
    }
    if (!collision.compareTag("Bullet")) return;
    // The armour stops the round.
    engine::destroy(collision.gameObject());
    auto* image = healthImage();
    if (!image || image->fillAmount() <= 0.f) return;
    // Steps of a tenth in single precision: the tenth hit leaves a hair below zero, which the
    // image clamps to exactly 0.
    image->setFillAmount(image->fillAmount() - kHitShare);
    if (image->fillAmount() == 0.f) {
        setColliders(false);
        startRoutine(destruction());
    }
}

engine::Routine EnemyBoss::destruction() {
    showExplosions(true);
    co_await engine::seconds(kKillDelay);
    if (auto* handler = VX_PlayerHandler::Instance.get()) handler->EnemiesKilled += 1;
}

bool EnemyBoss::runOver() const {
    // Not the car's own game-over flag: its handler sets that itself when it touches the boss,
    // maybe a moment before this contact reaches the boss.
    const auto* health = DamageManager::Instance.get();
    return rammed_ || CarCheck::Wingame || (health && health->HP <= 0.f);
}

float EnemyBoss::healthFill() const {
    const auto* image = healthImage();
    return image ? image->fillAmount() : 0.f;
}

engine::Image* EnemyBoss::healthImage() const {
    auto* bar = health.get();
    return bar ? bar->getComponent<engine::Image>() : nullptr;
}

void EnemyBoss::setColliders(bool on) {
    for (auto* c : gameObject().getComponents<engine::Collider>())
        c->setEnabled(on);
}

void EnemyBoss::showExplosions(bool on) {
    for (auto* e : {Explosion1.get(), Explosion2.get()})
        if (e) e->setActive(on);
}
