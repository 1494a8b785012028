/*
 * Writes five starting values at start when the marker key reads negative; a marker of 0 or more
 * leaves them all untouched.
 */
#include "game/shell/SetAllPlayerPref.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

using engine::Prefs;

void SetAllPlayerPref::start() {
    if (Prefs::getInt(SavedState::SetAllPlayerPref) >= 0) return;
    Prefs::setInt(SavedState::level, 1);
    Prefs::setInt(SavedState::PrivacyPolicy, 50);
    Prefs::setInt(SavedState::Currency, 0);
    Prefs::setInt(SavedState::control, 0);
    Prefs::setInt(SavedState::unlockcar, 0);
}
