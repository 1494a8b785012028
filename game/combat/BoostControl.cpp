/*
 * Fetches both components once at start; a reference keeps its old value when its source object is
 * missing.
 */
#include "game/combat/BoostControl.h"

#include "game/gameplay/VX_GamePlayHandler.h"

void BoostControl::start() {
    if (auto* bar = Boost.get()) boost_Instance = bar->getComponent<engine::Image>();
    if (auto* gp = VX_GamePlayHandler::Instance())
        if (auto* car = gp->player.get()) carController = car->getComponent<engine::VehicleController>();
}
