#include "game/enemies/EnemyamageManager2.h"

#include "game/enemies/CarCheck.h"
#include "game/enemies/EnemyKillReport.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"

#include <cmath>

void EnemyamageManager2::describe(engine::Operations<EnemyamageManager2>& ops) {
    using E = EnemyamageManager2;
    ops.computed("Instance", [](const E&) { return E::Instance; });
    ops.operation("ApplyDamageToEnemy", &E::ApplyDamageToEnemy)
        .operation("Dead", &E::Dead)
        .operation("Respawn", &E::Respawn)
        .operation("StartExplosion", &E::StartExplosion);
}

void EnemyamageManager2::start() {
    Instance = this;
    if (!CarCheck::Instance) return;
    if (auto* bar = EnemyHealth.get()) EnemyhealthBar = bar->getComponent<Enemy_Health_Bar>();
    if (auto* bar = EnemyhealthBar.get()) bar->setMaxHealth(float(HP));
    AiCar = getComponent<AiCarEngine>();
}

void EnemyamageManager2::update() {
    if (const auto* gp = VX_GamePlayHandler::Instacne.get(); gp && gp->TwoEnemyLevelCompleted) {
        gameObject().setActive(false);
        return;
    }
    enemy_kill::findPlayer(Player, PlayerHandler);
}

void EnemyamageManager2::ApplyDamageToEnemy(float damage) {
    if (HP < 0) return;
    HP -= int(std::lround(damage));
    if (auto* bar = EnemyhealthBar.get()) bar->SetHealth(float(HP));
    if (HP <= 0 && !EnemyDead) {
        EnemyDead = true;
        EnemyFlip();
    }
}

void EnemyamageManager2::EnemyFlip() {
    if (auto* icon = EnemyIcon.get()) icon->setActive(false);
    rotating = true;
    if (auto* engine = AiCar.get()) engine->isDead = true;
    if (auto* o = EnemyShooter.get()) o->setActive(false);
    if (auto* o = shad.get()) o->setActive(false);
    enemy_kill::deathEffects(gameObject(), CrashSound, Effect);
    invoke("Dead", kDeadCallDelay);
}

void EnemyamageManager2::Dead() {
    sendMessage("OnDead");
    if (auto* body = Current_Enemy.get()) body->setActive(false);
    enemy_kill::countKill(PlayerHandler);
    Respawn(true);
}

void EnemyamageManager2::Respawn(bool spawn) {
    if (!enemy_kill::requestNext(spawn)) {
        engine::destroy(gameObject());
        return;
    }
    ++CarCheck::totalenemydied;
}
