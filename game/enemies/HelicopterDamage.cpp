/*
 * Passes each round on to the player's shared health and hit effect, skipping whichever is absent.
 */
#include "game/enemies/HelicopterDamage.h"

#include "game/combat/DamageManager.h"
#include "game/gameplay/VX_PlayerHandler.h"

void HelicopterDamage::hitPlayer() {
    if (auto* health = DamageManager::Instance.get()) health->ApplyDamageToPlayer(kDamagePerRound);
    if (auto* player = VX_PlayerHandler::Instance.get()) player->EffectOn();
}
