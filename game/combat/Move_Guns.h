#pragma once
// The gun on the garage car that rises while its button is held and sinks back when it is let go.
#include "engine/core/Engine.h"

class Move_Guns : public engine::Behaviour {
public:
    HG_COMPONENT(Move_Guns)
    HG_FIELD(bool, button_Up, false);
    HG_FIELD(float, posx, 0.f);
    HG_FIELD(float, posy, 0.f);
    HG_FIELD(float, posz, 0.f);

    static inline engine::Ref<Move_Guns> Instance;
    static constexpr float kTop = 2.f;         // world height the gun never rises above
    static constexpr float kStepExtra = 0.04f; // added to the frame time for each frame's move

    static void describe(engine::Operations<Move_Guns>& ops) {
        ops.operation("Button_Press", &Move_Guns::Button_Press)
            .operation("Button_Release", &Move_Guns::Button_Release)
            .operation("refresh2", &Move_Guns::refresh2);
    }

    void awake() override;
    void onEnable() override { Instance = this; }
    void start() override;
    void update() override;

    void Button_Press() { button_Up = true; }
    void Button_Release() { button_Up = false; }
    void refresh2() { Instance = this; }
};

// The raise and lower buttons of the garage gun.
class Move_Guns_Button : public engine::Behaviour {
public:
    HG_COMPONENT(Move_Guns_Button)
    HG_FIELD(engine::Ref<Move_Guns>, Instance_MoveGun);

    static void describe(engine::Operations<Move_Guns_Button>& ops) {
        ops.operation("Button_Up", &Move_Guns_Button::Button_Up)
            .operation("Button_Down", &Move_Guns_Button::Button_Down)
            .operation("refresh", &Move_Guns_Button::refresh);
    }

    void Button_Up() { press(true); }
    void Button_Down() { press(false); }
    void refresh() { Move_Guns::Instance = Instance_MoveGun; }

private:
    void press(bool up) {
        Instance_MoveGun = Move_Guns::Instance;
        if (auto* gun = Instance_MoveGun.get()) gun->button_Up = up;
    }
};
