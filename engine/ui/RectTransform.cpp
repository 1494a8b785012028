/*
 * Turns anchors, pivot and size into screen pixels. mapping() recurses up through the parents to a
 * root canvas or the bare screen, and nothing is cached, so a changed field shows in the next
 * call. Rotation stays out of that layout: screenTurn gathers it separately, and touch tests take
 * the point back through its inverse to compare it with the unturned rect.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RectTransform::describe(Operations<RectTransform>& ops) {
    ops.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .computed("screenRect", [](const RectTransform& r) { return r.screenRect(); });
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

namespace {
Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

RectTransform::Mapping rootMapping(const Canvas& c) {
    float s = c.scaleFactor();
    return {{Screen::width() / 2.f, Screen::height() / 2.f}, {s, s}, c.size(), {0.5f, 0.5f}};
}

// The layout space of whatever contains `t`: the nearest rect transform or root canvas above it.
RectTransform::Mapping parentMapping(const Transform& t) {
    // Objects with neither a rect transform nor a root canvas are passed over, so a plain object
    // between two elements adds nothing to the layout, not even its scale.
    for (Transform* p = t.parent(); p; p = p->parent()) {
        GameObject& g = p->gameObject();
        if (auto* r = g.getComponent<RectTransform>()) return r->mapping();
        if (auto* c = g.getComponent<Canvas>(); c && &c->rootCanvas() == c) return rootMapping(*c);
    }
    // Outside any canvas: the screen itself at one unit per pixel.
    return {{Screen::width() / 2.f, Screen::height() / 2.f},
            {1, 1},
            {float(Screen::width()), float(Screen::height())},
            {0.5f, 0.5f}};
}
} // namespace

RectTransform::Mapping RectTransform::mapping() const {
    // A root canvas covers the screen whatever its own rect says.
    if (auto* c = gameObject().getComponent<Canvas>(); c && &c->rootCanvas() == c) return rootMapping(*c);
    Mapping parent = parentMapping(transform());
    // Parent-local coordinates measured from the parent's pivot.
    Vector2 pMin = mul(-parent.pivot, parent.size);
    // Along one axis, a parent 200 wide with pivot 0.5 starts at -100. Anchors 0 and 0.5 land at
    // -100 and 0, a sizeDelta of 20 makes the width 120, and a pivot of 0.5 sits at -50 plus
    // anchoredPosition.
    Vector2 aMin = pMin + mul(anchorMin, parent.size);
    Vector2 aMax = pMin + mul(anchorMax, parent.size);
    Vector2 sz = (aMax - aMin) + sizeDelta;
    Vector2 pivotLocal = aMin + mul(aMax - aMin, pivot) + anchoredPosition;
    Vector3 ls = transform().localScale();
    // The pivot is placed with the parent's scale alone, so the element's own scale leaves it
    // where it is. That scale goes into the mapping's scale, not its size, which is how children
    // inherit it.
    return {parent.origin + mul(parent.scale, pivotLocal), mul(parent.scale, {ls.x, ls.y}), sz, pivot};
}

Vector2 RectTransform::size() const { return mapping().size; }

Rect RectTransform::screenRect() const {
    Mapping m = mapping();
    Vector2 a = m.origin + mul(m.scale, mul(-m.pivot, m.size));
    Vector2 b = m.origin + mul(m.scale, mul(Vector2(1, 1) - m.pivot, m.size));
    // A negative scale swaps the two corners; min and abs keep the rect's width and height from
    // going negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

GuiMatrix RectTransform::screenTurn() const {
    GuiMatrix turn;
    // Walks from the element outwards and puts each ancestor's turn on the left, so outer turns
    // apply after inner ones. This lets every turn use the pivot's unturned position.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (auto* c = g.getComponent<Canvas>(); c && &c->rootCanvas() == c) break;
        auto* r = g.getComponent<RectTransform>();
        if (!r) continue;
        // The turn about the screen's z: where its own x axis points, y up as on the screen.
        const Vector3 x = t->localRotation() * Vector3(1, 0, 0);
        const float degrees = std::atan2(x.y, x.x) * kRad2Deg;
        // Screen space here has y up, so a positive angle turns counter-clockwise.
        if (std::fabs(degrees) > 1e-3f) turn = GuiMatrix::rotationAround(degrees, r->screenPosition()) * turn;
    }
    return turn;
}

Vector2 RectTransform::unturned(Vector2 screen) const { return screenTurn().inverse().apply(screen); }

bool RectTransform::containsScreenPoint(Vector2 screen) const {
    return screenRect().contains(unturned(screen));
}

// For a rect starting at x 100 and 200 wide, a touch at 150 gives 0.25, or 0.75 reversed. A rect
// without length gives 0, or 1 reversed.
float RectTransform::fractionAlong(Vector2 screen, bool vertical, bool reversed) const {
    const Rect rect = screenRect();
    const Vector2 p = unturned(screen);
    const float t = vertical ? (rect.height > 0 ? (p.y - rect.y) / rect.height : 0.f)
                             : (rect.width > 0 ? (p.x - rect.x) / rect.width : 0.f);
    return reversed ? 1.f - t : t;
}

Vector2 RectTransform::drawnCenter() const { return screenTurn().apply(screenRect().center()); }

Vector2 RectTransform::uiScale() const {
    const Mapping m = mapping();
    const Canvas* c = canvas();
    // Divides the canvas's scale back out of the accumulated one; a mirrored element still gets a
    // positive scale.
    const float s = c ? c->rootCanvas().scaleFactor() : 1.f;
    return s != 0.f ? Vector2(std::fabs(m.scale.x) / s, std::fabs(m.scale.y) / s) : Vector2(1, 1);
}

Vector2 RectTransform::screenPosition() const { return mapping().origin; }

void RectTransform::setScreenPosition(Vector2 pixels) {
    Mapping parent = parentMapping(transform());
    Vector2 d = pixels - screenPosition();
    // anchoredPosition is in the parent's units, so 30 pixels at a parent scale of 2 add 15. An
    // axis scaled to zero is left alone, since no offset could move it.
    if (parent.scale.x != 0) anchoredPosition.x += d.x / parent.scale.x;
    if (parent.scale.y != 0) anchoredPosition.y += d.y / parent.scale.y;
}

} // namespace engine
