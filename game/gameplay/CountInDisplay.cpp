/*
 * Shows the count-in from a clock that a player spawn sets to 0 and update advances. A negative
 * clock means idle, and both the end of the count and the game's start put it there.
 */
#include "game/gameplay/CountInDisplay.h"

#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"

#include <cmath>

namespace {
constexpr int kNumbers = 3; // 3, 2, 1 share the wait before the car is the player's
} // namespace

std::string CountInDisplay::shownAt(float seconds) {
    constexpr float kWait = VX_GamePlayHandler::kCountInFirst;
    constexpr float kTotal = kWait + VX_GamePlayHandler::kCountInSecond;
    if (seconds < 0.f || seconds >= kTotal) return "";
    if (seconds >= kWait) return "GO";
    // Each number gets a third of the wait. If the wait were 3 seconds, 0.5 would give ceil(2.5),
    // so 3, and 2.5 would give 1. The clamp catches rounding.
    const int n = int(std::ceil((kWait - seconds) / (kWait / float(kNumbers))));
    return std::to_string(std::clamp(n, 1, kNumbers));
}

void CountInDisplay::onEnable() {
    spawnedToken_ = VX_PlayerHandler::OnPlayerSpawned.subscribe([this](VX_PlayerHandler&) { elapsed = 0.f; });
}

// The subscribed callback holds this object's pointer, so it must not outlive it.
void CountInDisplay::onDisable() { VX_PlayerHandler::OnPlayerSpawned.unsubscribe(spawnedToken_); }

void CountInDisplay::update() {
    if (elapsed >= 0.f) elapsed += engine::Time::deltaTime();
    auto* gp = VX_GamePlayHandler::Instance();
    if (gp && gp->gameStarted) elapsed = -1.f;
    const std::string text = shownAt(elapsed);
    if (text.empty()) elapsed = -1.f;
    if (auto* t = label.get()) {
        t->text = text;
        t->gameObject().setActive(!text.empty());
    }
}
