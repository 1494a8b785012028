/*
 * Passes the steering buttons' presses and releases on to the player's car, looked up at each
 * call, and shows or hides the buttons as the steering mode changes.
 */
#include "game/gameplay/CarControls.h"

#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/Steering.h"

void CarControls::describe(engine::Operations<CarControls>& ops) {
    ops.operation("SteerLeftDown", &CarControls::SteerLeftDown)
        .operation("SteerLeftUp", &CarControls::SteerLeftUp)
        .operation("SteerRightDown", &CarControls::SteerRightDown)
        .operation("SteerRightUp", &CarControls::SteerRightUp);
}

void CarControls::update() {
    const bool show = !game::steersByTilt();
    for (auto* button : {steerLeft.get(), steerRight.get()}) {
        // Goes on only when visibility has to change, so the release below runs once per hiding,
        // not every frame.
        if (!button || button->activeSelf() == show) continue;
        button->setActive(show);
        if (show) continue;
        // A hidden button may never report its release, which would leave the car steering. Two
        // separate ifs let go of both sides even if both fields name one object.
        if (button == steerLeft.get()) SteerLeftUp();
        if (button == steerRight.get()) SteerRightUp();
    }
}

void CarControls::SteerLeftDown() {
    if (auto* c = VX_PlayerHandler::playerCar()) c->SteerLeftDown();
}
void CarControls::SteerLeftUp() {
    if (auto* c = VX_PlayerHandler::playerCar()) c->SteerLeftUp();
}
void CarControls::SteerRightDown() {
    if (auto* c = VX_PlayerHandler::playerCar()) c->SteerRightDown();
}
void CarControls::SteerRightUp() {
    if (auto* c = VX_PlayerHandler::playerCar()) c->SteerRightUp();
}
