#pragma once
// A screen-space canvas: the root of a UI hierarchy. Its elements are laid out in canvas units
// and scaled to the screen from the reference resolution: scale = widthRatio^(1-match) *
// heightRatio^match, so at the reference size one unit is one pixel.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f; // 0: follow the width, 1: follow the height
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
