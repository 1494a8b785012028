#include "game/gameplay/CarControls.h"

#include "game/gameplay/VX_PlayerHandler.h"

void CarControls::describe(engine::Operations<CarControls>& ops) {
    ops.operation("SteerLeftDown", &CarControls::SteerLeftDown)
        .operation("SteerLeftUp", &CarControls::SteerLeftUp)
        .operation("SteerRightDown", &CarControls::SteerRightDown)
        .operation("SteerRightUp", &CarControls::SteerRightUp);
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
