/*
 * Swaps the driving canvas and the helicopter view, keeping no mode flag: the view object's own
 * active state tells which is on. One test, usable(), decides both whether the button shows and
 * whether HeliMode may enter.
 */
#include "game/enemies/Helicopter_shooting.h"

#include "game/enemies/RunEnd.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/world/AiCarEngine.h"

void Helicopter_shooting::describe(engine::Operations<Helicopter_shooting>& ops) {
    ops.operation("CarMode", &Helicopter_shooting::CarMode);
    ops.operation("HeliMode", &Helicopter_shooting::HeliMode);
}

bool Helicopter_shooting::usable() {
    const auto* gp = VX_GamePlayHandler::Instance.get();
    if (!gp || !gp->gameStarted || enemies::runEnded()) return false;
    // The rockets fly at the newest enemy car's engine.
    const auto* target = AiCarEngine::Instance.get();
    // A car that is present but inactive does not count as a target.
    return target && target->gameObject().activeInHierarchy();
}

bool Helicopter_shooting::viewOn() const {
    const auto* view = HeliShooting.get();
    return view && view->activeSelf();
}

void Helicopter_shooting::update() {
    if (auto* button = HeliButton.get()) {
        const bool show = usable();
        // Touches the button only when its state has to change, not every frame.
        if (button->activeSelf() != show) button->setActive(show);
    }
    // Won or lost, the run ends in the driving view.
    if (viewOn() && enemies::runEnded()) CarMode();
}

void Helicopter_shooting::CarMode() {
    if (auto* c = gameplayCanvas.get()) c->setActive(true);
    if (auto* h = HeliShooting.get()) h->setActive(false);
}

void Helicopter_shooting::HeliMode() {
    // Tested again because the state may have changed since update last set the button.
    if (!usable()) return;
    if (auto* h = HeliShooting.get()) h->setActive(true);
    if (auto* c = gameplayCanvas.get()) c->setActive(false);
}
