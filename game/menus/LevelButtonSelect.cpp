/*
 * Paints the level buttons from two saved numbers, the highest unlocked level and the current one.
 * SelectLevel changes the current level, switches the menu's panels and then repaints through
 * SetLevelScreen, which start also uses.
 */
#include "game/menus/LevelButtonSelect.h"

#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/SavedState.h"

using engine::Prefs;

void LevelButtonSelect::describe(engine::Operations<LevelButtonSelect>& ops) {
    ops.computed("Instance", [](const LevelButtonSelect&) { return Instance; });
    ops.operation("SetLevelScreen", &LevelButtonSelect::SetLevelScreen)
        .operation("SelectLevel", &LevelButtonSelect::SelectLevel);
}

void LevelButtonSelect::start() {
    Instance = this;
    SetLevelScreen();
}

void LevelButtonSelect::onDestroy() {
    // Another instance may have taken the role since, and its reference must survive this one's
    // end.
    if (Instance.get() == this) Instance.reset();
}

// Levels count from 1, so 0 or a number past the list gives null instead of a bad index.
engine::GameObject* LevelButtonSelect::button(int level) const {
    if (level < 1 || size_t(level) > Levels.size()) return nullptr;
    return Levels[size_t(level - 1)].get();
}

void LevelButtonSelect::paint(engine::GameObject& b, engine::Color colour, bool current) {
    if (auto* image = b.getComponent<engine::Image>()) image->color = colour;
    if (auto* animator = b.getComponent<engine::Animator>()) {
        animator->setEnabled(current);
        // A stopped pulse would freeze the button mid-beat.
        if (!current) b.transform().setLocalScale({1.f, 1.f, 1.f});
    }
    auto& t = b.transform();
    if (t.childCount() > 0) t.child(0)->gameObject().setActive(current);
    if (t.childCount() > 1)
        if (auto* label = t.child(1)->gameObject().getComponent<engine::Text>())
            label->color = current ? engine::Color{0.f, 0.f, 0.f, 1.f} : engine::Color{1.f, 1.f, 1.f, 1.f};
}

void LevelButtonSelect::SetLevelScreen() {
    const int unlocked = Prefs::getInt(SavedState::level);
    if (unlocked < 1) return;
    const int current = Prefs::getInt(SavedState::Currentlevel);
    // With 5 unlocked and 3 current, buttons 1 and 2 turn Red, 3 turns Green, and 4 and 5 keep the
    // look they had. The loop ends after the highest unlocked button.
    for (int i = 0; size_t(i) < Levels.size(); ++i) {
        if (auto* b = Levels[size_t(i)].get()) {
            if (i + 1 == current)
                paint(*b, Green, true);
            else if (i < current - 1)
                paint(*b, Red, false);
        }
        if (i + 1 == unlocked) break;
    }
}

void LevelButtonSelect::SelectLevel(int num) {
    // The saved level can stand above the last one; bringing it down first means a num beyond
    // kLastLevel fails the test below.
    if (Prefs::getInt(SavedState::level) > SavedState::kLastLevel)
        Prefs::setInt(SavedState::level, SavedState::kLastLevel);
    Prefs::setInt(SavedState::Infinite, 0);
    if (Prefs::getInt(SavedState::level) >= num) {
        // Must run before Currentlevel is overwritten. SetLevelScreen leaves buttons above the
        // current level alone, so going from 5 back to 3 would otherwise leave button 5 Green.
        if (auto* previous = button(Prefs::getInt(SavedState::Currentlevel))) paint(*previous, Red, false);
        Prefs::setInt(SavedState::Currentlevel, num);
        if (auto* menu = VX_MainMenuHandler::Instance.get()) {
            for (auto& o : menu->LevelSelectionOpen)
                if (auto* go = o.get()) go->setActive(true);
            for (auto& o : menu->LevelSelectionClose)
                if (auto* go = o.get()) go->setActive(false);
        }
    }
    SetLevelScreen();
}
