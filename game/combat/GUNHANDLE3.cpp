/*
 * Chooses the launcher by the saved level and makes each shot wait for a reload of maxTime
 * seconds. The bar's fill, not the timer, decides when the button looks and acts ready.
 */
#include "game/combat/GUNHANDLE3.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array kAircraftLevels{2, 9, 15, 21, 27};
}

void GUNHANDLE3::Launch() {
    const int level = engine::Prefs::getInt(SavedState::Currentlevel);
    useLauncher(std::find(kAircraftLevels.begin(), kAircraftLevels.end(), level) != kAircraftLevels.end());
}

void GUNHANDLE3::update() {
    if (timeLeft > 0.f) {
        const float dt = engine::Time::deltaTime();
        AddTime += dt;
        timeLeft -= dt;
        // With maxTime 4, one second after a shot the bar stands at 0.25.
        setFill(AddTime / maxTime);
    } else if (fire) {
        if (auto* w = weapon.get()) w->LaunchWeapon();
        timeLeft = maxTime;
        // Emptying the bar here makes the ready test below disable the button in the same update.
        setFill(0.f);
        AddTime = 0.f;
    }
    const bool ready = barFill() >= 1.f;
    if (auto* a = Animation.get()) {
        a->setEnabled(ready);
        a->setBool("Pop", ready);
    }
    if (auto* b = button.get()) b->setInteractable(ready);
}
