/*
 * Hides the tutorial object on each frame in which the saved GLYPE mark is set; SetPalyerPref sets
 * that mark and hides the object straight away.
 */
#include "game/gameplay/tutorailOnetime.h"

#include "game/shell/SavedState.h"

void tutorailOnetime::describe(engine::Operations<tutorailOnetime>& ops) {
    ops.operation("SetPalyerPref", &tutorailOnetime::SetPalyerPref);
}

void tutorailOnetime::update() {
    if (SavedState::seen(SavedState::GLYPE))
        if (auto* t = tutorial1.get()) t->setActive(false);
}

void tutorailOnetime::SetPalyerPref() {
    SavedState::markSeen(SavedState::GLYPE);
    if (auto* t = tutorial1.get()) t->setActive(false);
}
