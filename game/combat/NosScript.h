#pragma once
// The nitro button. While it is held the screen blurs with speed, the car's exhausts shoot boost
// flames (they read StartNos) and the car camera widens its view. It also hands the hold to the
// car's own boost input, so the car speeds up while the flames burn.
#include "engine/core/Engine.h"
#include "engine/render/CameraEffect.h"

#include "game/presentation/VX_CarCamera.h"

class NosScript : public engine::Behaviour {
public:
    HG_COMPONENT(NosScript)
    static inline engine::Ref<NosScript> Instance;
    static constexpr int kHeld = 5; // StartNos while the button is held

    HG_FIELD(engine::Ref<engine::MotionBlur>, Script_Instance);
    HG_FIELD(int, StartNos, 0);
    HG_FIELD(engine::Ref<VX_CarCamera>, Vx_cam);
    HG_FIELD(float, input, 0.f);
    HG_FIELD(bool, pressing, false);

    static void describe(engine::Operations<NosScript>& ops) {
        ops.operation("NosDown", &NosScript::NosDown).operation("NosUp", &NosScript::NosUp);
    }

    void awake() override { Instance = this; }
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onPointerDown(const engine::PointerEvent&) override { NosDown(); }
    void onPointerUp(const engine::PointerEvent&) override { NosUp(); }

    void NosDown();
    void NosUp();

private:
    void setBlur(bool on);
};
