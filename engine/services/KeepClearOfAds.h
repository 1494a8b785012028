#pragma once
// Marks a UI element the player must always be able to read (health, cash): a banner the house ads
// place at a corner slides along the screen's edge until it covers none of the marked elements
// that are on screen.
#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

class KeepClearOfAds : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
};

class Canvas;
class RectTransform;

// The marked elements now switched on in a world, in the order they were switched on, so the
// banners need not walk every object each frame. Each comes with its rect and its canvas, found
// once when it is switched on rather than by a walk up its parents every frame.
class KeepClearList : public System {
public:
    struct Entry {
        Ref<KeepClearOfAds> mark;
        Ref<RectTransform> rect;
        Ref<Canvas> canvas;
    };
    std::vector<Entry> marked;
};

} // namespace engine
