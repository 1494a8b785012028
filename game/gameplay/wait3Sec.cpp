#include "game/gameplay/wait3Sec.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

using engine::Prefs;

void wait3Sec::describe(engine::Operations<wait3Sec>& ops) { ops.operation("OffBtn", &wait3Sec::OffBtn); }

void wait3Sec::start() { startRoutine(showHints()); }

engine::Routine wait3Sec::showHints() {
    co_await engine::seconds(kDelay);
    if (Prefs::getInt(SavedState::Currentlevel) == kHintLevel) {
        const int steering = Prefs::getInt(SavedState::ControllerType);
        if (steering == 1)
            if (auto* o = FingerTilt.get()) o->setActive(true);
        if (steering == 0)
            if (auto* o = FingerBtn.get()) o->setActive(true);
    }
    if (auto* o = shootpanel.get()) o->setActive(true);
}

void wait3Sec::OffBtn() {
    if (auto* o = FingerTilt.get()) o->setActive(false);
    if (auto* o = FingerBtn.get()) o->setActive(false);
}
