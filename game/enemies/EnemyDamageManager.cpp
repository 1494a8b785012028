#include "game/enemies/EnemyDamageManager.h"

#include "game/combat/Damage.h"
#include "game/enemies/CarCheck.h"
#include "game/enemies/EnemyKillReport.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"

void EnemyDamageManager::describe(engine::Operations<EnemyDamageManager>& ops) {
    using E = EnemyDamageManager;
    ops.computed("Instance", [](const E&) { return E::Instance; });
    ops.operation("ApplyDamageToEnemy", &E::ApplyDamageToEnemy)
        .operation("Dead", &E::Dead)
        .operation("Respawn", &E::Respawn)
        .operation("StartExplosion", &E::StartExplosion);
}

void EnemyDamageManager::start() {
    Instance = this;
    if (!CarCheck::Instance) return;
    if (auto* bar = EnemyHealth.get()) EnemyhealthBar = bar->getComponent<Enemy_Health_Bar>();
    if (auto* bar = EnemyhealthBar.get()) bar->setMaxHealth(HP);
    AiCar = getComponent<AiCarEngine>();
}

void EnemyDamageManager::update() {
    if (const auto* gp = VX_GamePlayHandler::Instacne.get(); gp && gp->TwoEnemyLevelCompleted) {
        gameObject().setActive(false);
        return;
    }
    enemy_kill::findPlayer(Player, PlayerHandler);
}

void EnemyDamageManager::ApplyDamageToEnemy(float damage) {
    if (HP < 0.f) return; // a wreck below zero takes nothing more
    HP -= damage;
    if (auto* bar = EnemyhealthBar.get()) bar->SetHealth(HP);
    if (HP <= 0.f && !EnemyDead) {
        EnemyDead = true;
        EnemyFlip();
    }
}

void EnemyDamageManager::EnemyFlip() {
    if (auto* icon = EnemyIcon.get()) icon->setActive(false);
    rotating = true;
    if (auto* engine = AiCar.get()) engine->isDead = true;
    enemy_kill::deathEffects(gameObject(), CrashSound, Effect);
    invoke("Dead", DeadCallDelay);
}

void EnemyDamageManager::Dead() {
    CarCheck::PreviousCar = true; // the line is free before the next enemy is asked for
    if (gameObject().compareTag("Enemy")) {
        if (auto* gp = VX_GamePlayHandler::Instacne.get())
            if (auto* glass = gp->GlassBrokenAnimation.get()) glass->setActive(false);
        Damage::destroyOne = true;
    } else if (gameObject().compareTag("Enemy2")) {
        Damage::destroyOne = false;
    }
    sendMessage("OnDead");
    if (auto* body = Current_Enemy.get()) body->setActive(false);
    enemy_kill::countKill(PlayerHandler);
    Respawn(true);
}

void EnemyDamageManager::Respawn(bool spawn) {
    if (!enemy_kill::requestNext(spawn)) engine::destroy(gameObject());
}

void EnemyDamageManager::StartExplosion() {
    std::vector<engine::GameObject*> below{&gameObject()};
    for (size_t i = 0; i < below.size(); ++i)
        for (auto* child : below[i]->transform().children())
            below.push_back(&child->gameObject());
    for (auto* go : below)
        go->sendMessage("Explode");
}
