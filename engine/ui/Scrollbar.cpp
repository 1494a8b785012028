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
    const bool vertical =
        direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
    const bool reversed =
        direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    float v = reversed ? 1.f - value_ : value_;
    float lo = v * (1.f - size_), hi = lo + size_;
    (vertical ? h->anchorMin.y : h->anchorMin.x) = lo;
    (vertical ? h->anchorMax.y : h->anchorMax.x) = hi;
}

void Scrollbar::setFromPointer(Vector2 screen) {
    auto* r = getComponent<RectTransform>();
    if (!r) return;
    const bool vertical =
        direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
    const bool reversed =
        direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    setValue(r->fractionAlong(screen, vertical, reversed));
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
    if (!interactable_) return;
    pressed_ = true;
    refreshTint();
    setFromPointer(e.position);
}

void Scrollbar::onDrag(const PointerEvent& e) {
    if (interactable_ && pressed_) setFromPointer(e.position);
}

void Scrollbar::onPointerUp(const PointerEvent&) {
    pressed_ = false;
    refreshTint();
}

} // namespace engine
