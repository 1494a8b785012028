#pragma once
#include "engine/core/Engine.h"

// The on-screen driving buttons: they steer the player's car, and show only while the player
// steers by buttons. Hidden while held (a switch to tilt), they let go of the car's steering.
class CarControls : public engine::Behaviour {
public:
    HG_COMPONENT(CarControls)
    HG_FIELD(engine::Ref<engine::GameObject>, steerLeft);
    HG_FIELD(engine::Ref<engine::GameObject>, steerRight);

    static void describe(engine::Operations<CarControls>& ops);
    void update() override;
    void SteerLeftDown();
    void SteerLeftUp();
    void SteerRightDown();
    void SteerRightUp();
};
