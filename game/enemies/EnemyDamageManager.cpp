/*
 * Settles what a dead enemy car leaves behind in shared state: the car line flag in CarCheck, the
 * broken-glass overlay and Damage::destroyOne, the last two depending on the car's tag.
 */
#include "game/enemies/EnemyDamageManager.h"

#include "game/combat/Damage.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/VX_GamePlayHandler.h"

void EnemyDamageManager::describe(engine::Operations<EnemyDamageManager>& ops) {
    ops.inherit<EnemyDamageBase>();
    ops.computed("Instance", [](const EnemyDamageManager&) { return EnemyDamageManager::Instance; });
}

void EnemyDamageManager::Dead() {
    CarCheck::PreviousCar = true; // the line is free before the next enemy is asked for
    if (gameObject().compareTag("Enemy")) {
        if (auto* gp = VX_GamePlayHandler::Instacne.get())
            if (auto* glass = gp->GlassBrokenAnimation.get()) glass->setActive(false);
        Damage::destroyOne = true;
    } else if (gameObject().compareTag("Enemy2")) {
        // A car with neither tag leaves destroyOne as the previous death set it.
        Damage::destroyOne = false;
    }
    reportKill();
}

void EnemyDamageManager::StartExplosion() {
    std::vector<engine::GameObject*> below{&gameObject()};
    // The list grows while it is walked, level by level, so it goes by index: push_back may move
    // the storage and invalidate iterators.
    for (size_t i = 0; i < below.size(); ++i)
        for (auto* child : below[i]->transform().children())
            below.push_back(&child->gameObject());
    for (auto* go : below)
        go->sendMessage("Explode");
}
