#include "game/shell/SetAllPlayerPref.h"

#include "engine/prefs/Prefs.h"

using engine::Prefs;

void SetAllPlayerPref::start() {
    if (Prefs::getInt("SetAllPlayerPref") >= 0) return;
    Prefs::setInt("level", 1);
    Prefs::setInt("PrivacyPolicy", 50);
    Prefs::setInt("Currency", 0);
    Prefs::setInt("control", 0);
    Prefs::setInt("unlockcar", 0);
}
