/*
 * Copies the current player's kill count into the HUD on a repeating timer, not on each kill.
 * Spawn reports received while enabled decide whose count is read.
 */
#include "game/gameplay/DashboardKillCounter.h"

#include "game/gameplay/VX_PlayerHandler.h"

void DashboardKillCounter::describe(engine::Operations<DashboardKillCounter>& ops) {
    ops.operation("ShowKills", &DashboardKillCounter::ShowKills);
}

void DashboardKillCounter::onEnable() {
    if (!dashboard) dashboard = getComponent<engine::VehicleDashboard>();
    // The callback captures this, so onDisable has to unsubscribe with the same token.
    spawnedToken_ =
        VX_PlayerHandler::OnPlayerSpawned.subscribe([this](VX_PlayerHandler& h) { handler = &h; });
    // A HUD switched on after the car came keeps counting for that car.
    if (!handler) handler = VX_PlayerHandler::Instance;
    invokeRepeating("ShowKills", 0.f, kInterval);
}

void DashboardKillCounter::onDisable() {
    VX_PlayerHandler::OnPlayerSpawned.unsubscribe(spawnedToken_);
    cancelInvoke("ShowKills");
}

void DashboardKillCounter::ShowKills() {
    auto* h = handler.get();
    // Before the first spawn there is no car to count for, so the labels keep their text.
    if (!h) return;
    const std::string kills = std::to_string(h->EnemiesKilled);
    if (auto* t = killText.get()) t->text = kills;
    if (auto* d = dashboard.get()) d->setKillText(kills);
}
