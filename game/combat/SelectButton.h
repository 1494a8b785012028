#pragma once
// The control choice: shows the tilt or the button marker by the saved "control" and stores the
// player's pick. It only marks a choice; how the car steers is "ControllerType" alone (Steering.h).
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

class SelectButton : public engine::Behaviour {
public:
    HG_COMPONENT(SelectButton)
    HG_FIELD(engine::Ref<engine::GameObject>, tilt);
    HG_FIELD(engine::Ref<engine::GameObject>, button);

    static void describe(engine::Operations<SelectButton>& ops) {
        ops.operation("tiltt", &SelectButton::tiltt).operation("keypad", &SelectButton::keypad);
    }

    void update() override {
        const int control = engine::Prefs::getInt(SavedState::control);
        if (control != 0 && control != 1) return;
        if (auto* t = tilt.get()) t->setActive(control == 0);
        if (auto* b = button.get()) b->setActive(control == 1);
    }
    void tiltt() { engine::Prefs::setInt(SavedState::control, 0); }
    void keypad() { engine::Prefs::setInt(SavedState::control, 1); }
};
