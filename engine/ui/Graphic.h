#pragma once
// Something the UI draws: a colour, whether it catches pointers (raycastTarget), and the tint a
// button or slider gives it for its state. The renderer draws colour x tint.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white(); // set by the selectable that targets this graphic

    static void describe(Operations<Graphic>& ops);

    Color displayColor() const { return color * tint; }
    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Shown: switched on, its object active and every canvas above it on.
    bool visible() const;
    Rect screenRect() const;
    // Whether a touch at `screen` lands on it as drawn (turned with its rect transform).
    bool containsScreenPoint(Vector2 screen) const;

    void awake() override;
};

} // namespace engine
