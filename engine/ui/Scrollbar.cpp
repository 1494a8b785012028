/*
 * Keeps the value and the handle size within 0..1, with NaN read as 0, and moves the handle's
 * anchors to match. Listeners hear only of a changed value.
 */
#include "engine/ui/Scrollbar.h"

namespace engine {

void Scrollbar::awake() {
    Selectable::awake();
    applyVisuals();
}

void Scrollbar::setValue(float v) {
    v = v != v ? 0.f : clamp01(v);
    if (v == value_) return applyVisuals();
    value_ = v;
    applyVisuals();
    onValueChanged.raise(value_);
}

void Scrollbar::setSize(float s) {
    size_ = s != s ? 0.f : clamp01(s);
    applyVisuals();
}

void Scrollbar::applyVisuals() {
    auto* h = handleRect.get();
    if (!h) return;
    const bool vertical = isVertical(direction);
    float v = isReversed(direction) ? 1.f - value_ : value_;
    // The handle slides in the room it leaves free: value 0.5 with size 0.2 spans 0.4 to 0.6.
    float lo = v * (1.f - size_), hi = lo + size_;
    (vertical ? h->anchorMin.y : h->anchorMin.x) = lo;
    (vertical ? h->anchorMax.y : h->anchorMax.x) = hi;
}

} // namespace engine
