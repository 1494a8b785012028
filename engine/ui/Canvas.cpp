/*
 * Works out the scale, size and visibility of a canvas. Scale settings are read from the outermost
 * canvas, so nested canvases share one scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::describe(Operations<Canvas>& ops) {
    ops.computed("enabled", [](const Canvas& c) { return c.enabled(); });
    ops.field("sortOrder", &Canvas::sortOrder);
    ops.field("expand", &Canvas::expand);
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    // A reference side of zero or less counts as ratio 1, which avoids dividing by zero.
    float rw = root.referenceResolution.x > 0 ? float(Screen::width()) / root.referenceResolution.x : 1.f;
    float rh = root.referenceResolution.y > 0 ? float(Screen::height()) / root.referenceResolution.y : 1.f;
    if (root.expand) return std::min(rw, rh);
    // With reference 1280x720 on a 2560x720 screen the ratios are 2 and 1: expand gives 1, a match
    // of 0.5 gives 2^0.5, about 1.41.
    float m = clamp01(root.matchWidthOrHeight);
    // Blend in log space so a screen twice as wide and half as high keeps the scale at 1.
    return std::exp2(lerp(std::log2(rw), std::log2(rh), m));
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

bool Canvas::visible() const {
    if (!isActiveAndEnabled()) return false;
    for (Transform* p = transform().parent(); p; p = p->parent())
        for (auto* c : p->gameObject().getComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Overwrites root on the way up, so the last canvas found wins.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject().getComponent<Canvas>()) root = c;
    return *root;
}

} // namespace engine
