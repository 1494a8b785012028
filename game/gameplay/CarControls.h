#pragma once
#include "engine/core/Engine.h"

// The on-screen driving buttons: they steer the car that is driving now.
class CarControls : public engine::Behaviour {
public:
    static void describe(engine::Operations<CarControls>& ops);
    void SteerLeftDown();
    void SteerLeftUp();
    void SteerRightDown();
    void SteerRightUp();
};
