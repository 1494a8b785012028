/*
 * Turns running time into cash, mirrors the whole part into a saved number, and pays that number
 * out when the player's death is reported. The saved mode gates every step.
 */
#include "game/gameplay/InfinityRunCash.h"

#include "engine/prefs/Prefs.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/SavedState.h"

#include <cmath>

using engine::Prefs;

bool InfinityRunCash::infinityRun() const { return Prefs::getInt(SavedState::Infinite) == 1; }

void InfinityRunCash::onEnable() {
    diedToken_ = VX_PlayerHandler::OnPlayerDied.subscribe([this](VX_PlayerHandler&) { bank(); });
}

void InfinityRunCash::onDisable() { VX_PlayerHandler::OnPlayerDied.unsubscribe(diedToken_); }

void InfinityRunCash::start() {
    // Clears the previous run's figure, which would otherwise be banked again by a run that ends
    // before earning.
    if (infinityRun()) Prefs::setInt(SavedState::InfinityRupees, 0);
}

void InfinityRunCash::update() {
    if (banked || !infinityRun()) return;
    auto* gp = VX_GamePlayHandler::Instance.get();
    if (!gp || !gp->gameStarted) return;
    const int before = int(std::floor(earned));
    earned += engine::Time::deltaTime() * cashPerSecond;
    // Saves only when the whole part changes: 10.1 to 10.9 writes nothing, 10.9 to 11.7 writes 11.
    if (int(std::floor(earned)) != before) Prefs::setInt(SavedState::InfinityRupees, int(std::floor(earned)));
}

void InfinityRunCash::bank() {
    if (banked || !infinityRun()) return;
    // Also stops update, so the saved figure stays at the amount paid.
    banked = true;
    SavedState::addInt(SavedState::Currency, Prefs::getInt(SavedState::InfinityRupees));
}
