#pragma once
// The kill counter of the driving HUD's dashboard: follows the car that spawned last and shows
// how many enemies it has destroyed, refreshed every 0.04 seconds of game time.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleDashboard.h"

class VX_PlayerHandler;

class DashboardKillCounter : public engine::Behaviour {
public:
    HG_COMPONENT(DashboardKillCounter)
    static constexpr float kInterval = 0.04f;

    HG_FIELD(engine::Ref<VX_PlayerHandler>, handler);
    // the one on this object when not set
    HG_FIELD(engine::Ref<engine::VehicleDashboard>, dashboard);
    // the HUD label, when there is one
    HG_FIELD(engine::Ref<engine::Text>, killText);

    static void describe(engine::Operations<DashboardKillCounter>& ops);

    void onEnable() override;
    void onDisable() override;
    void ShowKills();

private:
    unsigned long long spawnedToken_ = 0;
};
