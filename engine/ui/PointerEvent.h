#pragma once
// What a pointer handler (onPointerDown, onDrag, ...) is told about the finger or mouse.
#include "engine/math/Math.h"

namespace engine {

class GameObject;

struct PointerEvent {
    int pointerId = -1;    // the finger, or -1 for the mouse
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 delta;         // since the last event of this pointer
    Vector2 pressPosition; // where the pointer went down
    bool dragging = false;
    GameObject* pressed = nullptr; // the object that took the press, valid during the call only
};

} // namespace engine
