#include "game/gameplay/CarControls.h"

#include "engine/vehicle/VehicleController.h"

void CarControls::describe(engine::Operations<CarControls>& ops) {
    ops.operation("SteerLeftDown", &CarControls::SteerLeftDown)
        .operation("SteerLeftUp", &CarControls::SteerLeftUp)
        .operation("SteerRightDown", &CarControls::SteerRightDown)
        .operation("SteerRightUp", &CarControls::SteerRightUp);
}

void CarControls::SteerLeftDown() {
    if (auto* c = engine::VehicleController::Instance.get()) c->SteerLeftDown();
}
void CarControls::SteerLeftUp() {
    if (auto* c = engine::VehicleController::Instance.get()) c->SteerLeftUp();
}
void CarControls::SteerRightDown() {
    if (auto* c = engine::VehicleController::Instance.get()) c->SteerRightDown();
}
void CarControls::SteerRightUp() {
    if (auto* c = engine::VehicleController::Instance.get()) c->SteerRightUp();
}
