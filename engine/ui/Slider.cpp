/*
 * Keeps a value within a range and sets the fill and handle anchors from it. Changes pass through
 * setValue, which raises the event only when the value differs.
 */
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
    // Clamping comes after rounding so that a fractional limit holds: with a maximum of 2.5, 2.5
    // rounds to 3 and comes back to 2.5.
    v = clamp(v, min_, max_);
    if (v == value_) return applyVisuals();
    value_ = v;
    applyVisuals();
    onValueChanged.raise(value_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    // Drags the other limit along, so the range is never inverted when setValue clamps to it.
    if (max_ < min_) max_ = min_;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    setValue(value_);
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }
void Slider::setNormalizedValue(float t) { setValue(lerp(min_, max_, t)); }

void Slider::applyVisuals() {
    const float t = normalizedValue();
    const bool reversed = isReversed(direction);
    const int axis = isVertical(direction) ? 1 : 0;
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

} // namespace engine
