/*
 * Keeps a closed hint hidden by testing its saved key in each frame and on enabling, with the
 * subclasses supplying the key and the objects.
 */
#include "game/menus/TutorialHints.h"

#include "game/shell/SavedState.h"

void TutorialHint::describe(engine::Operations<TutorialHint>& ops) {
    ops.operation("CloseMainMenututorial", &TutorialHint::CloseMainMenututorial);
}

void TutorialHint::update() {
    if (SavedState::seen(key()))
        if (auto* h = hint()) h->setActive(false);
}

// Without a next hint the chain ends here. Marking the key is what keeps update hiding the hint
// later.
void TutorialHint::CloseMainMenututorial() {
    if (auto* n = next()) n->setActive(true);
    if (auto* h = hint()) h->setActive(false);
    SavedState::markSeen(key());
}

const char* MainMenuTutorialClose::key() const { return SavedState::MainMenuTutorial; }
const char* ModeSelectionTutorialClose::key() const { return SavedState::ModeSelectionTutorial; }
const char* LevelModeSelection::key() const { return SavedState::LevelModeSelectionTutorial; }
const char* GaragelevelSelection::key() const { return SavedState::GaragelevelSelectionTutorial; }
