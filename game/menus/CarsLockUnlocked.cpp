/*
 * Steps i through car positions 3 to 8, reading ownership from the saved preferences and leaving
 * one display object active at a time. Enabling stops the camera's dragging, shows a car and
 * starts the timed routine; disabling gives dragging back.
 */
#include "game/menus/CarsLockUnlocked.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

#include <string>

bool CarsLockUnlocked::owned(int n) {
    return engine::Prefs::getInt(SavedState::ownedKey("Car" + std::to_string(n) + "(Clone)")) != 0;
}

engine::GameObject* CarsLockUnlocked::display(int n) const {
    const engine::Ref<engine::GameObject>* cars[] = {&Car3, &Car4, &Car5, &Car6, &Car7, &Car8};
    return n >= kFirst && n <= kLast ? cars[n - kFirst]->get() : nullptr;
}

void CarsLockUnlocked::showOnly(int n) {
    for (int k = kFirst; k <= kLast; ++k)
        if (auto* go = display(k)) go->setActive(k == n);
}

void CarsLockUnlocked::advanceOverOwned() {
    // Each owned car raises i just before pos reaches the same number, so one pass crosses a whole
    // run of them: with 3 and 4 owned, i ends at 5 and car 5 shows. If all are owned, i ends at 9
    // and the display is not touched.
    for (int pos = kFirst; pos <= kLast; ++pos) {
        if (i != pos) continue;
        if (owned(i))
            ++i;
        else
            showOnly(i);
    }
}

void CarsLockUnlocked::onEnable() {
    if (auto* cam = OrbitCam.get()) cam->orbitKey = OrbitKey::None;
    advanceOverOwned();
    startRoutine(showcase());
}

void CarsLockUnlocked::onDisable() {
    if (auto* cam = OrbitCam.get()) cam->orbitKey = OrbitKey::PrimaryPointer;
}

engine::Routine CarsLockUnlocked::showcase() {
    for (;;) {
        co_await engine::seconds(kStepSeconds);
        ++i;
        advanceOverOwned();
        // Past the last car the next step starts again from car 3.
        if (i > kLast) i = kFirst - 1;
    }
}
