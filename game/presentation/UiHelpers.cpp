/*
 * Places the scroll bar from the stored level when the list starts, and logs the object's name on
 * pointer release.
 */
#include "game/presentation/UiHelpers.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

void LevelListScroll::awake() { Scrollbar = getComponent<engine::Scrollbar>(); }

void LevelListScroll::start() {
    const float level = float(engine::Prefs::getInt(SavedState::Currentlevel));
    // Level 30 gives 30 / 60 - 0.02 = 0.48.
    if (auto* bar = Scrollbar.get()) bar->setValue(level / kLevels - kLead);
}

void detectButton::onPointerUp(const engine::PointerEvent&) { engine::log("Name  : " + gameObject().name()); }
