/*
 * Adds two more objects to hide at death and a running total of deaths to the shared handling.
 */
#include "game/enemies/EnemyamageManager2.h"

#include "game/enemies/CarCheck.h"

void EnemyamageManager2::describe(engine::Operations<EnemyamageManager2>& ops) {
    ops.inherit<EnemyDamageBase>();
    ops.computed("Instance", [](const EnemyamageManager2&) { return EnemyamageManager2::Instance; });
}

void EnemyamageManager2::hideOnDeath() {
    if (auto* o = EnemyShooter.get()) o->setActive(false);
    if (auto* o = shad.get()) o->setActive(false);
}

void EnemyamageManager2::Respawn(bool spawn) {
    // An enemy that was removed instead of replaced does not raise the total.
    if (requestNextOrRemove(spawn)) ++CarCheck::totalenemydied;
}
