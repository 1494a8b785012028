#pragma once
// Touches, pointer, keys, axes and the accelerometer as the game reads them. The platform layer
// (window, phone sensors) and the automation commands feed it; tests set it directly.
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Left, Right, Up, Down, Space, Escape, F11, Return, Count };

class Input {
public:
    // Reading, as game code does.
    static int touchCount();
    static const Touch& touch(int index);
    static Vector3 acceleration(); // phone tilt: x is left/right, -1..1 at full tilt
    static bool accelerometerAvailable();
    static Vector2 mousePosition();
    static bool mouseButton(int button);
    static bool mouseButtonDown(int button);
    static bool mouseButtonUp(int button);
    static bool key(Key k);
    static bool keyDown(Key k);
    static bool keyUp(Key k);
    // Named axes: "Horizontal" and "Vertical" from the arrow keys, -1..1.
    static float axis(std::string_view name);

    // Feeding, from the platform layer, automation and tests.
    static void setAcceleration(Vector3 a);
    static void setAccelerometerAvailable(bool on);
    static void setMousePosition(Vector2 p);
    static void setMouseButton(int button, bool down);
    static void setKey(Key k, bool down);
    static void setTouches(std::vector<Touch> touches);
    // Called once at the start of every frame: ends the "down this frame" and "up this frame" edges.
    static void beginFrame();
    static void reset();
};

} // namespace engine
