/*
 * Keeps one launcher of a gun active and passes fire requests to it. awake gathers the launchers
 * below the object, update marks the current one, and both LaunchWeapon forms end in its Shoot. An
 * index outside the list fires nothing and leaves the launchers inactive from the next update.
 */
#include "game/combat/WeaponController.h"

#include "game/combat/WeaponLauncher.h"

void WeaponController::describe(engine::Operations<WeaponController>& ops) {
    ops.operation("LaunchWeapon", static_cast<void (WeaponController::*)()>(&WeaponController::LaunchWeapon));
}

void WeaponController::awake() {
    WeaponLists.clear();
    for (auto* launcher : gameObject().getComponentsInChildren<WeaponLauncher>(true))
        WeaponLists.emplace_back(launcher);
    // Handed over here and again in start, so tags set on the gun between the two still reach the
    // launchers.
    handTargetTags();
}

void WeaponController::start() { handTargetTags(); }

void WeaponController::handTargetTags() {
    for (auto& l : WeaponLists)
        if (auto* launcher = l.get()) launcher->TargetTag = TargetTag;
}

void WeaponController::update() {
    for (auto& l : WeaponLists)
        if (auto* launcher = l.get()) launcher->OnActive = false;
    if (CurrentWeapon >= 0 && size_t(CurrentWeapon) < WeaponLists.size())
        if (auto* launcher = WeaponLists[size_t(CurrentWeapon)].get()) launcher->OnActive = true;
}

void WeaponController::LaunchWeapon() { LaunchWeapon(CurrentWeapon); }

void WeaponController::LaunchWeapon(int index) {
    CurrentWeapon = index;
    if (index < 0 || size_t(index) >= WeaponLists.size()) return;
    if (auto* launcher = WeaponLists[size_t(index)].get()) launcher->Shoot();
}
