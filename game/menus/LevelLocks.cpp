/*
 * Checks the saved level every frame but walks the buttons only when it differs from shownFor_. At
 * level 3, button 3 loses its lock and button 4 keeps it.
 */
#include "game/menus/LevelLocks.h"

#include "engine/prefs/Prefs.h"
#include "game/menus/LevelButtonSelect.h"
#include "game/shell/SavedState.h"

void LevelLocks::update() {
    auto* buttons = levels.get();
    const int unlocked = engine::Prefs::getInt(SavedState::level);
    if (!buttons || unlocked == shownFor_) return;
    shownFor_ = unlocked;
    for (size_t i = 0; i < buttons->Levels.size(); ++i)
        if (auto* b = buttons->Levels[i].get())
            if (auto* lock = b->transform().child(2)) lock->gameObject().setActive(int(i) + 1 > unlocked);
}
