/*
 * Copies saved numbers and the run mode into text components, doing nothing where the text is
 * absent.
 */
#include "game/gameplay/HudLabels.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/SavedState.h"

#include <string>

using engine::Prefs;

namespace {
void setText(const engine::Component& c, const std::string& text) {
    if (auto* t = c.getComponent<engine::Text>()) t->text = text;
}
} // namespace

void ShowLevel::start() {
    // Appends rather than replaces: "LEVEL " with a saved 12 becomes "LEVEL 12", so running this
    // every frame would pile up digits.
    if (auto* t = getComponent<engine::Text>())
        t->text += game::formatN0(Prefs::getInt(SavedState::Currentlevel));
}

void LevelNo::update() { setText(*this, std::to_string(Prefs::getInt(SavedState::level))); }

void UpdateCash::start() {
    // A label assigned beforehand wins; otherwise the one found here is reused by every update.
    if (!CashUpdate) CashUpdate = getComponent<engine::Text>();
}

void UpdateCash::update() {
    if (auto* t = CashUpdate.get()) t->text = game::formatN0(Prefs::getInt(SavedState::Currency));
}

void CashText::update() { setText(*this, std::to_string(Prefs::getInt(SavedState::Cash))); }

void InfinityCaption::start() {
    if (Prefs::getInt(SavedState::Infinite) == 1) setText(*this, infinityRun);
}
