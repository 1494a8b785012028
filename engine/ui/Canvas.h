#pragma once
// A screen-space canvas: the root of a UI hierarchy. Its elements are laid out in canvas units
// and scaled to the screen from the reference resolution: scale = widthRatio^(1-match) *
// heightRatio^match, so at the reference size one unit is one pixel. Expanded, the scale is the
// smaller ratio instead: the canvas covers at least the reference size on every screen, so a
// layout that fits the reference screen fits any shape, the extra room going between the edges.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f; // 0: follow the width, 1: follow the height
    bool expand = false;             // scale by the smaller ratio; the match is then unused
    int sortOrder = 0;               // higher draws on top of lower

    static void describe(Operations<Canvas>& ops);

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's own size in canvas units (the whole screen).
    Vector2 size() const;
    // True when this canvas and every canvas above it is switched on and its object shown.
    bool visible() const;
    // The outermost canvas this one sits in (itself when it is a root).
    const Canvas& rootCanvas() const;
};

} // namespace engine
