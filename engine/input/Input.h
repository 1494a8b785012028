#pragma once
// Touches, pointer, keys, axes and the accelerometer as the game reads them. The platform layer
// (window, phone sensors) and the automation commands feed it; tests set it directly.
//
// Events are fed between frames. The "down this frame" and "up this frame" edges, and the Began
// and Ended phases of touches, then hold for the whole next frame and end after it (the input
// system does that at the end of every frame), so a press and release that both arrive before one
// frame are still seen as one press.
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Left, Right, Up, Down, Space, Escape, F11, Return, Count };

class Input {
public:
    // Reading, as game code does.
    static int touchCount();
    static const Touch& touch(int index);
    static const std::vector<Touch>& touches();
    static Vector3 acceleration(); // phone tilt: x is left/right, -1..1 at full tilt
    static bool accelerometerAvailable();
    static Vector2 mousePosition(); // screen pixels, origin bottom-left
    static bool mouseButton(int button);
    static bool mouseButtonDown(int button);
    static bool mouseButtonUp(int button);
    static bool key(Key k);
    static bool keyDown(Key k);
    static bool keyUp(Key k);
    // Named axes: "Horizontal" and "Vertical" from the arrow keys, -1..1; "Tilt" is the
    // accelerometer's x. Any other name reads 0.
    static float axis(std::string_view name);

    // Feeding, from the platform layer, automation and tests.
    static void setAcceleration(Vector3 a);
    static void setAccelerometerAvailable(bool on);
    static void setMousePosition(Vector2 p);
    static void setMouseButton(int button, bool down);
    static void setKey(Key k, bool down);
    // One finger at a time: a finger that goes down and up before a frame still shows as a touch
    // that began and ended in that frame.
    static void touchDown(int fingerId, Vector2 position);
    static void touchMove(int fingerId, Vector2 position);
    static void touchUp(int fingerId, Vector2 position, bool canceled = false);
    // Replaces the whole touch list (phases as given).
    static void setTouches(std::vector<Touch> touches);

    // Ends this frame's edges: finished touches leave the list, the others become stationary.
    // The input system calls it after every frame; calling it again before new events is harmless.
    static void endFrame();
    static void reset();
};

} // namespace engine
