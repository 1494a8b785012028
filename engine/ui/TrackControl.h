#pragma once
// The base of the controls the finger sets by where it presses and drags along them (sliders and
// scroll bars): the direction their value grows in, and the pointer handling they share. A
// control that is not interactable ignores the finger; a drag counts only after a press on it.
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline bool isVertical(TrackDirection d) {
    return d == TrackDirection::BottomToTop || d == TrackDirection::TopToBottom;
}
inline bool isReversed(TrackDirection d) {
    return d == TrackDirection::RightToLeft || d == TrackDirection::TopToBottom;
}

class TrackControl : public Selectable {
public:
    TrackDirection direction = TrackDirection::LeftToRight;

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent&) override;

protected:
    // Where along the control the finger is, from 0 at its start to 1 at its end (not clamped).
    virtual void setFromFraction(float t) = 0;

private:
    void setFromPointer(Vector2 screen);
};

} // namespace engine
