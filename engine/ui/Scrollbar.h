#pragma once
// A scroll bar: a value within 0..1 (where along the list the view is), a handle sized by `size`.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
public:
    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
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
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent&) override;

private:
    void applyVisuals();
    void setFromPointer(Vector2 screen);
    float value_ = 0.f, size_ = 0.2f;
};

} // namespace engine
