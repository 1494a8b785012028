#pragma once
#include "engine/core/Engine.h"

// Moves its object along its forward at a steady speed (the cut scene's cars).
class CutSceneDrive : public engine::Behaviour {
public:
    float speed = 20.f;
    static void describe(engine::Operations<CutSceneDrive>& ops) {
        ops.field("speed", &CutSceneDrive::speed);
    }
    void update() override;
};
