#pragma once
// The place and size of a UI element inside its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), a size added to the anchored span and the pivot's offset
// from its anchor point, all in canvas units. The object's local scale scales it about its pivot.
// A UI element is placed by its rect transform; the position of its Transform is not used. Its
// scale and its rotation about z go to its children too: a scaled panel draws its children and
// their text scaled, a turned one turns them about its pivot, and touches follow both.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/GUI.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition;

    static void describe(Operations<RectTransform>& ops);

    RectTransform& anchors(Vector2 min, Vector2 max) { return anchorMin = min, anchorMax = max, *this; }
    RectTransform& at(Vector2 pos) { return anchoredPosition = pos, *this; }
    RectTransform& sized(Vector2 size) { return sizeDelta = size, *this; }
    RectTransform& pivotAt(Vector2 p) { return pivot = p, *this; }
    // Fills the parent (anchors 0..1, no extra size).
    RectTransform& stretch() { return anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}, *this; }

    // The canvas this element belongs to (the nearest one above it, or on it), or null.
    Canvas* canvas() const;
    // The rectangle in screen pixels, origin bottom-left.
    Rect screenRect() const;
    // The pivot in screen pixels; moving it moves the element by the same number of pixels.
    Vector2 screenPosition() const;
    void setScreenPosition(Vector2 pixels);
    // Its size in canvas units (anchored span plus sizeDelta).
    Vector2 size() const;
    // How its own and its parents' rotations turn it on screen: a map from the unturned screen
    // pixels (screenRect) to where they are drawn. Layout uses the unturned rect.
    GuiMatrix screenTurn() const;
    // A screen point in the unturned frame of screenRect: where a touch at `screen` lands on it.
    Vector2 unturned(Vector2 screen) const;
    // Whether a touch at `screen` lands on the element as it is drawn.
    bool containsScreenPoint(Vector2 screen) const;
    // Where a touch at `screen` falls along the element as drawn: 0 at its start, 1 at its end, and
    // past them beyond either end. Along x, or along y for a vertical one; reversed runs back.
    float fractionAlong(Vector2 screen, bool vertical, bool reversed) const;
    // Where its rect's centre is drawn.
    Vector2 drawnCenter() const;
    // Its own scale times its parents' up to the canvas: what its drawing (text, corners) is
    // scaled by on top of the canvas's scale.
    Vector2 uiScale() const;

    // Screen pixels of a point of the element's own rect given as fractions (0,0 bottom-left).
    struct Mapping {
        Vector2 origin; // screen position of the pivot
        Vector2 scale;  // pixels per local unit
        Vector2 size;   // local size in units
        Vector2 pivot;
    };
    Mapping mapping() const;
};

} // namespace engine
