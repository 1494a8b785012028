#pragma once
// A gun: the launchers below it, one of which is current and fires when asked.
#include "engine/core/Engine.h"
#include "game/combat/WeaponLauncher.h"

#include <string>
#include <vector>

class WeaponController : public engine::Behaviour {
public:
    HG_COMPONENT(WeaponController)
    HG_FIELD(std::vector<std::string>, TargetTag);
    HG_FIELD(std::vector<engine::Ref<WeaponLauncher>>, WeaponLists);
    HG_FIELD(int, CurrentWeapon, 0);
    HG_FIELD(bool, ShowCrosshair, false);

    static void describe(engine::Operations<WeaponController>& ops);

    void awake() override;
    void start() override;
    void update() override;

    // Shoots the current launcher.
    void LaunchWeapon();
    // Makes `index` current, then shoots it.
    void LaunchWeapon(int index);

private:
    void handTargetTags();
};
