#include "game/enemies/RunEnd.h"

#include "game/combat/DamageManager.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace enemies {

bool runEnded() {
    if (CarCheck::Wingame) return true;
    if (const auto* handler = VX_PlayerHandler::Instance.get(); handler && handler->gameOver) return true;
    const auto* health = DamageManager::Instance.get();
    return health && health->HP <= 0.f;
}

} // namespace enemies
