#pragma once
// The garage turntable: one degree about the vertical axis every frame.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

class RotateCar : public engine::Behaviour {
public:
    HG_COMPONENT(RotateCar)
    static constexpr float kDegreesPerFrame = 1.f;

    static void describe(engine::Operations<RotateCar>&) {}

    // Counted in frames, not seconds: a faster phone turns the car faster.
    void update() override {
        transform().setRotation(engine::Quaternion::euler({0.f, kDegreesPerFrame, 0.f}) *
                                transform().rotation());
    }
};
