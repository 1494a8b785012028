/*
 * Starts one delayed toggle at a time; after the wait, the blue lamp's state decides what both
 * lamps become.
 */
#include "game/world/lighttogal.h"

void lighttogal::update() {
    if (!time) return;
    time = false;
    startRoutine(toggle());
}

engine::Routine lighttogal::toggle() {
    co_await engine::seconds(kInterval);
    time = true;
    auto* blue = blulight.get();
    auto* red = redight.get();
    const bool blueShown = blue && blue->activeSelf();
    if (blue) blue->setActive(!blueShown);
    if (red) red->setActive(blueShown);
}
