/*
 * Keeps all input in one static State that the feeding calls write and the reading calls return.
 * Feeding compares the new value with the held one to set the down and up edges, or updates a
 * touch's phase, and most feeding calls then use attach() to tie the InputSystem to the current
 * world. That system's afterGUI() calls endFrame(), which clears the edges and settles the
 * touches. Nothing here locks, so feeding and reading belong on one thread.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
constexpr size_t kButtons = 3;
// Count must stay the last enumerator, as it sizes the key arrays and bounds the checks.
constexpr size_t kKeys = size_t(Key::Count);

struct State {
    std::vector<Touch> touches;
    Vector3 acceleration{0, 0, -1};
    bool accelerometer = false;
    Vector2 mouse;
    std::array<bool, kButtons> button{}, buttonDown{}, buttonUp{};
    std::array<bool, kKeys> keys{}, keysDown{}, keysUp{};
};
State& s() {
    static State st;
    return st;
}
// Returned by reference for an index out of range. Its phase is Began, so callers should go by
// touchCount() and not by the phase.
const Touch kNoTouch{};

// Feeding input makes sure the running world ends the edges after its next frame.
void attach() {
    if (auto* w = World::currentOrNull()) w->system<InputSystem>();
}

// Finished touches are passed over, so a finger that lifts and lands again before a frame gets a
// second entry. The pointer does not survive a push_back.
Touch* findTouch(int fingerId) {
    for (auto& t : s().touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}
} // namespace

void InputSystem::afterGUI() { Input::endFrame(); }

int Input::touchCount() { return int(s().touches.size()); }
const Touch& Input::touch(int index) {
    return index >= 0 && index < int(s().touches.size()) ? s().touches[size_t(index)] : kNoTouch;
}
const std::vector<Touch>& Input::touches() { return s().touches; }
Vector3 Input::acceleration() { return s().acceleration; }
bool Input::accelerometerAvailable() { return s().accelerometer; }
Vector2 Input::mousePosition() { return s().mouse; }
bool Input::mouseButton(int b) { return b >= 0 && b < int(kButtons) && s().button[size_t(b)]; }
bool Input::mouseButtonDown(int b) { return b >= 0 && b < int(kButtons) && s().buttonDown[size_t(b)]; }
bool Input::mouseButtonUp(int b) { return b >= 0 && b < int(kButtons) && s().buttonUp[size_t(b)]; }
// A negative value turns into a huge size_t and fails the same bound check.
bool Input::key(Key k) { return size_t(k) < kKeys && s().keys[size_t(k)]; }
bool Input::keyDown(Key k) { return size_t(k) < kKeys && s().keysDown[size_t(k)]; }
bool Input::keyUp(Key k) { return size_t(k) < kKeys && s().keysUp[size_t(k)]; }

float Input::axis(std::string_view name) {
    // Opposite keys held together cancel out to 0.
    if (name == "Horizontal") return (key(Key::Right) ? 1.f : 0.f) - (key(Key::Left) ? 1.f : 0.f);
    if (name == "Vertical") return (key(Key::Up) ? 1.f : 0.f) - (key(Key::Down) ? 1.f : 0.f);
    if (name == "Tilt") return clamp(s().acceleration.x, -1.f, 1.f);
    return 0.f;
}

void Input::setAcceleration(Vector3 a) { s().acceleration = a; }
void Input::setAccelerometerAvailable(bool on) { s().accelerometer = on; }
void Input::setMousePosition(Vector2 p) { s().mouse = p; }

void Input::setMouseButton(int b, bool down) {
    if (b < 0 || b >= int(kButtons)) return;
    auto i = size_t(b);
    // Edges are set on a change alone, so a repeated "down" is not a new press. Down then up
    // before a frame leaves button false with both edges true.
    if (down && !s().button[i]) s().buttonDown[i] = true;
    if (!down && s().button[i]) s().buttonUp[i] = true;
    s().button[i] = down;
    attach();
}

void Input::setKey(Key k, bool down) {
    auto i = size_t(k);
    if (i >= kKeys) return;
    if (down && !s().keys[i]) s().keysDown[i] = true;
    if (!down && s().keys[i]) s().keysUp[i] = true;
    s().keys[i] = down;
    attach();
}

void Input::touchDown(int fingerId, Vector2 position) {
    if (Touch* t = findTouch(fingerId)) { // a lost "up": the old touch ends here
        t->phase = TouchPhase::Canceled;
    }
    s().touches.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
    attach();
}

void Input::touchMove(int fingerId, Vector2 position) {
    Touch* t = findTouch(fingerId);
    if (!t) return touchDown(fingerId, position);
    // Adds up over the frame: moves from 10 to 14 to 20 give a delta of 10, not 6.
    t->deltaPosition += position - t->position;
    t->position = position;
    // Began is kept, or a finger that lands and moves before the frame would never be seen to
    // start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    attach();
}

void Input::touchUp(int fingerId, Vector2 position, bool canceled) {
    Touch* t = findTouch(fingerId);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    attach();
}

void Input::setTouches(std::vector<Touch> touches) {
    s().touches = std::move(touches);
    attach();
}

void Input::endFrame() {
    auto& st = s();
    st.buttonDown = {};
    st.buttonUp = {};
    st.keysDown = {};
    st.keysUp = {};
    // Must come before the loop below, which would turn finished touches into stationary ones and
    // keep them listed.
    std::erase_if(st.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : st.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::reset() { s() = State{}; }

} // namespace engine
