/*
 * Turns pointer events into press, release and click reports, raising the event before the bound
 * calls each time.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    clicked.raise();
    invokeAll(onClick);
}

void Button::onPointerDown(const PointerEvent&) {
    pressed_ = true;
    refreshTint();
    pressed.raise();
    invokeAll(onPress);
}

void Button::onPointerUp(const PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    refreshTint();
    released.raise();
    invokeAll(onRelease);
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::onDisable() {
    // A button hidden while held lets go, like a finger lifted.
    if (!pressed_) return;
    // Cleared before the reports go out, so a pointer up that follows finds it false and reports
    // no second release.
    pressed_ = false;
    refreshTint();
    released.raise();
    invokeAll(onRelease);
}

} // namespace engine
