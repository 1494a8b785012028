/*
 * Registers the graphic with its world's UI system on waking, then answers questions of place and
 * visibility through its rect transform and its canvas, both looked up afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::describe(Operations<Graphic>& ops) {
    ops.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::awake() { gameObject().world().system<UiSystem>().add(*this); }

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

bool Graphic::visible() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* c = canvas();
    // Without a canvas on it or above it, a graphic counts as not shown.
    return c && c->visible();
}

Rect Graphic::screenRect() const {
    auto* r = rectTransform();
    return r ? r->screenRect() : Rect{};
}

bool Graphic::containsScreenPoint(Vector2 screen) const {
    auto* r = rectTransform();
    return r && r->containsScreenPoint(screen);
}

} // namespace engine
