#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

void Slider::awake() {
    Selectable::awake();
    applyVisuals();
}

void Slider::setValue(float v) {
    if (v != v) v = min_; // NaN
    if (wholeNumbers) v = std::round(v);
    v = clamp(v, min_, max_);
    if (v == value_) return applyVisuals();
    value_ = v;
    applyVisuals();
    onValueChanged.raise(value_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    if (max_ < min_) max_ = min_;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    setValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }
void Slider::setNormalizedValue(float t) { setValue(lerp(min_, max_, t)); }

void Slider::applyVisuals() {
    const float t = normalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    auto set = [axis](Vector2& v, float x) { (axis ? v.y : v.x) = x; };
    if (auto* f = fillRect.get()) {
        set(f->anchorMin, reversed ? 1.f - t : 0.f);
        set(f->anchorMax, reversed ? 1.f : t);
    }
    if (auto* h = handleRect.get()) {
        float at = reversed ? 1.f - t : t;
        set(h->anchorMin, at);
        set(h->anchorMax, at);
    }
}

void Slider::setFromPointer(Vector2 screen) {
    auto* r = getComponent<RectTransform>();
    if (!r) return;
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    setNormalizedValue(clamp01(r->fractionAlong(screen, vertical, reversed)));
}

void Slider::onPointerDown(const PointerEvent& e) {
    if (!interactable_) return;
    pressed_ = true;
    refreshTint();
    setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (interactable_ && pressed_) setFromPointer(e.position);
}

void Slider::onPointerUp(const PointerEvent&) {
    pressed_ = false;
    refreshTint();
}

} // namespace engine
