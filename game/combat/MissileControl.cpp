/*
 * Prepares the recharge and the two launchers of a missile button. StartThis begins with a full
 * wait of maxTime and finds both weapons through the player handler; useLauncher makes one of them
 * the weapon to fire.
 */
#include "game/combat/MissileControl.h"

#include "game/gameplay/VX_PlayerHandler.h"

void MissileControl::StartThis() {
    FireControl::StartThis();
    timeLeft = maxTime;
    AddTime = 0.f;
    if (auto* player = VX_PlayerHandler::Instance.get()) {
        if (auto* go = player->Heli_Missile.get()) Heli = go->getComponent<WeaponController>();
        if (auto* go = player->Simple_Missile.get()) simple = go->getComponent<WeaponController>();
    }
}

void MissileControl::useLauncher(bool againstAircraft) {
    if (auto* player = VX_PlayerHandler::Instance.get()) {
        if (auto* go = player->Heli_Missile.get()) go->setActive(againstAircraft);
        if (auto* go = player->Simple_Missile.get()) go->setActive(!againstAircraft);
    }
    weapon = againstAircraft ? Heli : simple;
}

// With no bar the fill reads as 0, so the button does not count as ready.
float MissileControl::barFill() const {
    auto* bar = timerBar.get();
    return bar ? bar->fillAmount() : 0.f;
}

void MissileControl::setFill(float fill) {
    if (auto* bar = timerBar.get()) bar->setFillAmount(fill);
}
