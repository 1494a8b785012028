#pragma once
#include "engine/core/Engine.h"

// The on-screen driving buttons: they steer the player's car.
class CarControls : public engine::Behaviour {
public:
    static void describe(engine::Operations<CarControls>& ops);
    void SteerLeftDown();
    void SteerLeftUp();
    void SteerRightDown();
    void SteerRightUp();
};
