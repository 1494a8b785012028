/*
 * Spreads a press of the nitro button to the car's boost, the camera and StartNos, and undoes it
 * on release. The press and release handlers act once, while update keeps the camera effect and
 * blur going for as long as pressing holds.
 */
#include "game/combat/NosScript.h"

#include "engine/vehicle/VehicleController.h"
#include "game/presentation/VX_CarCamera.h"

void NosScript::onEnable() { Vx_cam = engine::World::current().findObjectOfType<VX_CarCamera>(); }

void NosScript::onDisable() {
    // StartNos keeps its value: the exhausts keep the nitro look until the next release.
    pressing = false;
    input = 0.f;
}

void NosScript::NosDown() {
    pressing = true;
    StartNos = kHeld;
    if (auto* car = engine::VehicleController::Instance.get()) car->BoostDown();
    if (auto* cam = Vx_cam.get()) {
        cam->NosPressed = true;
        cam->nosEffect();
    }
}

void NosScript::NosUp() {
    pressing = false;
    StartNos = 0;
    if (auto* car = engine::VehicleController::Instance.get()) car->BoostUp();
    if (auto* cam = Vx_cam.get()) {
        cam->NosPressed = false;
        cam->SetNosCameraValue(0.f);
        cam->nosEffect();
    }
}

void NosScript::update() {
    if (!pressing) {
        // The blur ends here rather than in NosUp, so it goes off at the next update after a
        // release.
        setBlur(false);
    } else if (auto* cam = Vx_cam.get()) {
        cam->nosEffect();
        setBlur(true);
    }
    input = engine::clamp01(input);
}

void NosScript::setBlur(bool on) {
    if (auto* blur = Script_Instance.get())
        if (blur->enabled() != on) blur->setEnabled(on);
}
