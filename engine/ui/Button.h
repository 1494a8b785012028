#pragma once
// A button: a click calls the bound operations. Hold buttons (fire, nitro) bind the press and the
// release too. A button that is not interactable takes the tap and does not click, as the player
// sees a greyed button; its press and release still report, because a missile button held while
// its bar recharges must fire the moment the bar is full. A release always follows a press, so a
// held fire button cannot get stuck.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

#include <vector>

namespace engine {

class Button : public Selectable {
public:
    std::vector<UiCall> onClick;
    std::vector<UiCall> onPress;
    std::vector<UiCall> onRelease;
    Event<> clicked, pressed, released; // for engine code that listens without an operation

    static void describe(Operations<Button>& ops) {
        ops.inherit<Selectable>();
        ops.operation("Click", &Button::click);
    }

    // Binding, as scene builders do it.
    Button& bindClick(Component& target, std::string op, Value arg = {}) {
        onClick.push_back({Ref<Component>(&target), std::move(op), std::move(arg)});
        return *this;
    }
    Button& bindPress(Component& target, std::string op, Value arg = {}) {
        onPress.push_back({Ref<Component>(&target), std::move(op), std::move(arg)});
        return *this;
    }
    Button& bindRelease(Component& target, std::string op, Value arg = {}) {
        onRelease.push_back({Ref<Component>(&target), std::move(op), std::move(arg)});
        return *this;
    }

    // Calls the click bindings if the button is interactable (what a tap does).
    void click();

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;
    void onDisable() override;
};

} // namespace engine
