/*
 * Each frame sets only z from the player's car, keeping x and y; without a car it stays put.
 */
#include "game/enemies/AggAndDrumWithEnemy.h"

#include "game/gameplay/VX_GamePlayHandler.h"

void AggAndDrumWithEnemy::update() {
    auto* gp = VX_GamePlayHandler::Instance();
    auto* car = gp ? gp->player.get() : nullptr;
    if (!car) return;
    auto p = transform().position();
    p.z = car->transform().position().z + kAhead;
    transform().setPosition(p);
}
