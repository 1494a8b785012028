#pragma once
// The UI's engine service: knows every graphic, tells the renderer what to draw in which order,
// and routes touches and the mouse to UI elements. A pointer goes to the top-most shown graphic
// under it that catches pointers (raycastTarget); each event then goes to the nearest object at
// or above that graphic whose components handle it (a button's label passes the tap to its
// button). What lies under a catching graphic gets nothing. A press that turns into a drag (10
// pixels) goes to the nearest drag handler and the click is dropped.
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

#include <vector>

namespace engine {

class UiSystem : public System {
public:
    static constexpr float kDragThreshold = 10.f; // pixels
    static constexpr int kAutomationPointer = 1000;

    void add(Graphic& g) { graphics_.emplace_back(&g); }

    // Shown graphics from the bottom to the top: by root canvas sort order, then in hierarchy
    // order (scenes in load order, parents before children, siblings in order).
    std::vector<Graphic*> drawList();
    // The top-most shown graphic under a screen point that catches pointers, or null.
    Graphic* raycast(Vector2 screen);

    // Pointer events by hand (the platform feeds Input; automation uses these directly).
    void pointerDown(int pointerId, Vector2 screen);
    void pointerMove(int pointerId, Vector2 screen);
    // A canceled pointer (the phone took the touch away) lets go without a click.
    void pointerUp(int pointerId, Vector2 screen, bool canceled = false);
    bool pointerHeld(int pointerId) const;

    void beginFrame() override;

private:
    struct Pointer {
        int id = 0;
        Vector2 pressPosition, position;
        Ref<GameObject> press; // took the press (down handler, else click handler)
        Ref<GameObject> drag;  // drag handler found at the press
        bool clickEligible = true;
        bool dragging = false;
    };
    Pointer* find(int id);
    void routeInput();
    std::vector<Ref<Graphic>> graphics_;
    std::vector<Pointer> pointers_;
    bool mouseDown_ = false;
};

// The nearest object at or above `from` with a live component that handles `hook` (a Hook bit).
GameObject* findPointerHandler(GameObject* from, uint32_t hook);
// Sends one pointer event to every live component of `go` that handles it; returns how many.
int sendPointerEvent(GameObject& go, uint32_t hook, const PointerEvent& e);

} // namespace engine
