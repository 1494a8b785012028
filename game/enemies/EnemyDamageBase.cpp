/*
 * Carries the shared course of an enemy's death. EnemyFlip shows the death at once and schedules
 * Dead; reportKill then hides the body, counts the kill and asks for a successor through Respawn.
 */
#include "game/enemies/EnemyDamageBase.h"

#include "game/enemies/CarCheck.h"
#include "game/enemies/EnemyKillReport.h"
#include "game/gameplay/VX_GamePlayHandler.h"

void EnemyDamageBase::describe(engine::Operations<EnemyDamageBase>& ops) {
    using E = EnemyDamageBase;
    ops.operation("ApplyDamageToEnemy", &E::ApplyDamageToEnemy)
        .operation("Dead", &E::Dead)
        .operation("Respawn", &E::Respawn)
        .operation("StartExplosion", &E::StartExplosion);
}

void EnemyDamageBase::start() {
    // Runs even without a director, whereas the health bar and AiCar are set up only when there is
    // one.
    registerShared();
    if (!CarCheck::Instance) return;
    if (auto* bar = EnemyHealth.get()) EnemyhealthBar = bar->getComponent<Enemy_Health_Bar>();
    if (auto* bar = EnemyhealthBar.get()) bar->setMaxHealth(hitPoints());
    AiCar = getComponent<AiCarEngine>();
}

void EnemyDamageBase::update() {
    // Once this flag is set the enemy switches itself off instead of looking for the player.
    if (const auto* gp = VX_GamePlayHandler::Instacne.get(); gp && gp->TwoEnemyLevelCompleted) {
        gameObject().setActive(false);
        return;
    }
    enemy_kill::findPlayer(Player, PlayerHandler);
}

void EnemyDamageBase::EnemyFlip() {
    if (auto* icon = EnemyIcon.get()) icon->setActive(false);
    rotating = true;
    if (auto* engine = AiCar.get()) engine->isDead = true;
    hideOnDeath();
    enemy_kill::deathEffects(gameObject(), CrashSound, Effect);
    // Dead is called by name, so this string must change along with the method.
    invoke("Dead", deadCallDelay());
}

void EnemyDamageBase::reportKill() {
    sendMessage("OnDead");
    if (auto* body = Current_Enemy.get()) body->setActive(false);
    // The kill is counted before the next enemy is requested.
    enemy_kill::countKill(PlayerHandler);
    Respawn(true);
}

// True means the request was accepted and this object stays; otherwise it is destroyed and the
// result is false.
bool EnemyDamageBase::requestNextOrRemove(bool spawn) {
    if (enemy_kill::requestNext(spawn)) return true;
    engine::destroy(gameObject());
    return false;
}
