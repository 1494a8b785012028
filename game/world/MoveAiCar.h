#pragma once
// Tuning values of an enemy car's side moves, held for the scene; the car's own components read
// what they need.
#include "engine/core/Engine.h"

class MoveAiCar : public engine::Behaviour {
public:
    HG_COMPONENT(MoveAiCar)
    static inline engine::Ref<MoveAiCar> Instance;
    static inline bool checkOne = false;

    HG_FIELD(engine::Ref<engine::GameObject>, AICar);
    HG_FIELD(float, AiCarSpeed, 20.f);
    HG_FIELD(float, sidechange, 1.f);
    HG_FIELD(float, CheckSide, 7.f);

    void start() override { Instance = this; }
};

// Marks a car that is loaded on a ramp truck.
class RampCars : public engine::Behaviour {
public:
    HG_COMPONENT(RampCars)
};
