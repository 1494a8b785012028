/*
 * Activates one of two objects at start, chosen by the saved level number.
 */
#include "game/world/LevelBaseAudio.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

void LevelBaseAudio::start() {
    auto* chosen = engine::Prefs::getInt(SavedState::Currentlevel) == 1 ? level1.get() : other_level.get();
    if (chosen) chosen->setActive(true);
}
