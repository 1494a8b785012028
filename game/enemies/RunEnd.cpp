/*
 * Answers whether the run is over from the handler's game-over flag, the car's health and the win
 * flag.
 */
#include "game/enemies/RunEnd.h"

#include "game/combat/DamageManager.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace enemies {

bool carOutOfRun() {
    if (const auto* handler = VX_PlayerHandler::Instance.get(); handler && handler->gameOver) return true;
    const auto* health = DamageManager::Instance.get();
    // Health of exactly 0 counts as out.
    return health && health->HP <= 0.f;
}

bool runEnded() { return CarCheck::Wingame || carOutOfRun(); }

} // namespace enemies
