/*
 * Small helpers that work straight on the preference store: one-time flags, first-run defaults and
 * a capped add. addInt reads the key, sums through saturatingAdd and writes the result back.
 */
#include "game/shell/SavedState.h"

#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <limits>

using engine::Prefs;

namespace SavedState {

std::string ownedKey(const std::string& carObjectName) { return carObjectName + "Owned"; }

bool seen(const char* key) { return Prefs::getInt(key) > 1; }
void markSeen(const char* key) { Prefs::setInt(key, kSeenValue); }

void writeFirstRunDefaults(const std::function<void()>& refreshLevelScreen) {
    Prefs::setInt(level, 1);
    Prefs::setInt(PrivacyPolicy, 50);
    Prefs::setInt(Currency, 0);
    Prefs::setInt(control, 0);
    Prefs::setInt(unlockcar, 0);
    Prefs::setInt(CutScene, 0);
    const int unlocked = Prefs::getInt(level);
    if (unlocked > 0 && unlocked <= kLastLevel) Prefs::setInt(Currentlevel, unlocked);
    // An empty std::function throws when called, hence the test. The refresh comes after the level
    // keys are written.
    if (refreshLevelScreen) refreshLevelScreen();
    Prefs::setInt(Music, 1);
    Prefs::setInt(Sound, 1);
    Prefs::setInt(ControllerType, 1);
}

int saturatingAdd(int value, int amount) {
    // Summed in 64 bits because int overflow is undefined: 2147483647 + 1 gives 2147483648, which
    // the clamp brings back to 2147483647.
    const long long sum = static_cast<long long>(value) + amount;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void addInt(const char* key, int amount) { Prefs::setInt(key, saturatingAdd(Prefs::getInt(key), amount)); }

} // namespace SavedState
