#pragma once
// The base of controls the player works: whether it takes input (interactable) and the tint it
// gives its target graphic for its state (normal, pressed, switched off).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Behaviour {
public:
    Ref<Graphic> targetGraphic; // the graphic on the same object when not set
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    static void describe(Operations<Selectable>& ops) {
        ops.computed("interactable", [](const Selectable& s) { return s.interactable(); });
    }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) {
        interactable_ = on;
        refreshTint();
    }
    bool isPressed() const { return pressed_; }

    void awake() override {
        if (!targetGraphic) targetGraphic = getComponent<Graphic>();
        refreshTint();
    }

protected:
    void refreshTint() {
        if (!targetGraphic) targetGraphic = getComponent<Graphic>(); // added after this control
        if (auto* g = targetGraphic.get())
            g->tint = !interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
    }
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine
