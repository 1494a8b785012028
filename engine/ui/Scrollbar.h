#pragma once
// A scroll bar: a value within 0..1 (where along the list the view is), a handle sized by `size`.
#include "engine/core/Event.h"
#include "engine/ui/TrackControl.h"

namespace engine {

using ScrollbarDirection = TrackDirection;

class Scrollbar : public TrackControl {
public:
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    static void describe(Operations<Scrollbar>& ops) {
        ops.inherit<Selectable>();
        ops.computed("value", [](const Scrollbar& s) { return s.value(); });
        ops.operation("SetValue", &Scrollbar::setValue);
    }

    float value() const { return value_; }
    void setValue(float v);
    float size() const { return size_; }
    void setSize(float s);

    void awake() override;

protected:
    void setFromFraction(float t) override { setValue(t); }

private:
    void applyVisuals();
    float value_ = 0.f, size_ = 0.2f;
};

} // namespace engine
