#pragma once
// A slider: a value kept within [minValue, maxValue] (whole numbers if asked), shown by a fill
// rect and a handle whose anchors follow the value. The player sets it by pressing and dragging.
#include "engine/core/Event.h"
#include "engine/ui/TrackControl.h"

namespace engine {

using SliderDirection = TrackDirection;

class Slider : public TrackControl {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    static void describe(Operations<Slider>& ops) {
        ops.inherit<Selectable>();
        ops.computed("value", [](const Slider& s) { return s.value(); })
            .computed("minValue", [](const Slider& s) { return s.minValue(); })
            .computed("maxValue", [](const Slider& s) { return s.maxValue(); });
        ops.operation("SetValue", &Slider::setValue);
    }

    float value() const { return value_; }
    void setValue(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing the range keeps the value inside it.
    void setMinValue(float v);
    void setMaxValue(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void awake() override;

protected:
    void setFromFraction(float t) override { setNormalizedValue(clamp01(t)); }

private:
    void applyVisuals();
    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
};

} // namespace engine
