#include "engine/ui/UiAutomation.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {
constexpr int kPointer = UiSystem::kAutomationPointer;

// Each held element has a finger of its own, so a script can hold fire and nitro together and
// tap other buttons meanwhile, as a player does with two thumbs.
int holdPointer(const GameObject& go) { return kPointer + 1 + int(go.id() % 0x3fffffffu); }

// The centre of the element, or a reason it cannot be touched.
std::string aim(GameObject& go, Vector2& at) {
    if (!go.activeInHierarchy()) return go.path() + " is not shown";
    auto* rect = go.getComponent<RectTransform>();
    if (!rect) return go.path() + " is not a UI element";
    Canvas* canvas = rect->canvas();
    if (!canvas || !canvas->visible()) return go.path() + " is not on a shown canvas";
    at = rect->drawnCenter();
    Graphic* hit = go.world().system<UiSystem>().raycast(at);
    if (!hit) return "nothing at the centre of " + go.path() + " takes a touch";
    // The touch must land on the element itself or on something inside it.
    if (!hit->transform().isChildOf(go.transform()))
        return go.path() + " is covered by " + hit->gameObject().path();
    return {};
}
} // namespace

std::string tapObject(GameObject& go) {
    Vector2 at;
    if (auto err = aim(go, at); !err.empty()) return err;
    auto& ui = go.world().system<UiSystem>();
    ui.pointerDown(kPointer, at);
    ui.pointerUp(kPointer, at);
    return {};
}

std::string pressObject(GameObject& go) {
    Vector2 at;
    if (auto err = aim(go, at); !err.empty()) return err;
    auto& ui = go.world().system<UiSystem>();
    if (ui.pointerHeld(holdPointer(go))) return go.path() + " is already pressed";
    ui.pointerDown(holdPointer(go), at);
    return {};
}

std::string releaseObject(GameObject& go) {
    auto& ui = go.world().system<UiSystem>();
    if (!ui.pointerHeld(holdPointer(go))) return go.path() + " is not pressed";
    Vector2 at;
    if (auto* rect = go.getComponent<RectTransform>()) at = rect->drawnCenter();
    ui.pointerUp(holdPointer(go), at);
    return {};
}

std::string dragObject(GameObject& go, float dx) {
    Vector2 at;
    if (auto err = aim(go, at); !err.empty()) return err;
    auto& ui = go.world().system<UiSystem>();
    ui.pointerDown(kPointer, at);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i)
        ui.pointerMove(kPointer, at + Vector2(dx * float(i) / kSteps, 0));
    ui.pointerUp(kPointer, at + Vector2(dx, 0));
    return {};
}

void tilt(float x) {
    Vector3 a = Input::acceleration();
    a.x = x;
    Input::setAcceleration(a);
    Input::setAccelerometerAvailable(true);
}

} // namespace engine::ui
