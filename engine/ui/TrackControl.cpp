/*
 * A press and each drag after it become a fraction along the control's RectTransform, which the
 * subclass receives through setFromFraction; without a RectTransform no value is set.
 */
#include "engine/ui/TrackControl.h"

namespace engine {

void TrackControl::setFromPointer(Vector2 screen) {
    if (auto* r = getComponent<RectTransform>())
        setFromFraction(r->fractionAlong(screen, isVertical(direction), isReversed(direction)));
}

void TrackControl::onPointerDown(const PointerEvent& e) {
    if (!interactable_) return;
    pressed_ = true;
    refreshTint();
    setFromPointer(e.position);
}

void TrackControl::onDrag(const PointerEvent& e) {
    if (interactable_ && pressed_) setFromPointer(e.position);
}

void TrackControl::onPointerUp(const PointerEvent&) {
    // Cleared even when not interactable, so a control switched off during a press does not stay
    // pressed.
    pressed_ = false;
    refreshTint();
}

} // namespace engine
