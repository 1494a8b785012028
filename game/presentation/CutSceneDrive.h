#pragma once
#include "engine/core/Engine.h"

// Moves its object along its forward at a steady speed (the cut scene's cars).
class CutSceneDrive : public engine::Behaviour {
public:
    HG_COMPONENT(CutSceneDrive)
    HG_FIELD(float, speed, 20.f);
    void update() override;
};
