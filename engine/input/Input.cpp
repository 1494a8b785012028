#include "engine/input/Input.h"

#include <array>

namespace engine {
namespace {
struct State {
    std::vector<Touch> touches;
    Vector3 acceleration{0, 0, -1};
    bool accelerometer = false;
    Vector2 mouse;
    std::array<bool, 3> button{}, buttonPrev{};
    std::array<bool, size_t(Key::Count)> keys{}, keysPrev{};
};
State& s() {
    static State st;
    return st;
}
const Touch kNoTouch{};
} // namespace

int Input::touchCount() { return int(s().touches.size()); }
const Touch& Input::touch(int index) {
    return index >= 0 && index < int(s().touches.size()) ? s().touches[size_t(index)] : kNoTouch;
}
Vector3 Input::acceleration() { return s().acceleration; }
bool Input::accelerometerAvailable() { return s().accelerometer; }
Vector2 Input::mousePosition() { return s().mouse; }
bool Input::mouseButton(int b) { return b >= 0 && b < 3 && s().button[size_t(b)]; }
bool Input::mouseButtonDown(int b) { return b >= 0 && b < 3 && s().button[size_t(b)] && !s().buttonPrev[size_t(b)]; }
bool Input::mouseButtonUp(int b) { return b >= 0 && b < 3 && !s().button[size_t(b)] && s().buttonPrev[size_t(b)]; }
bool Input::key(Key k) { return s().keys[size_t(k)]; }
bool Input::keyDown(Key k) { return s().keys[size_t(k)] && !s().keysPrev[size_t(k)]; }
bool Input::keyUp(Key k) { return !s().keys[size_t(k)] && s().keysPrev[size_t(k)]; }

float Input::axis(std::string_view name) {
    if (name == "Horizontal") return (key(Key::Right) ? 1.f : 0.f) - (key(Key::Left) ? 1.f : 0.f);
    if (name == "Vertical") return (key(Key::Up) ? 1.f : 0.f) - (key(Key::Down) ? 1.f : 0.f);
    return 0.f;
}

void Input::setAcceleration(Vector3 a) { s().acceleration = a; }
void Input::setAccelerometerAvailable(bool on) { s().accelerometer = on; }
void Input::setMousePosition(Vector2 p) { s().mouse = p; }
void Input::setMouseButton(int b, bool down) {
    if (b >= 0 && b < 3) s().button[size_t(b)] = down;
}
void Input::setKey(Key k, bool down) { s().keys[size_t(k)] = down; }
void Input::setTouches(std::vector<Touch> touches) { s().touches = std::move(touches); }

void Input::beginFrame() {
    s().buttonPrev = s().button;
    s().keysPrev = s().keys;
}

void Input::reset() { s() = State{}; }

} // namespace engine
