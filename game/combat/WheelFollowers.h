#pragma once
// Wheel meshes of cars: one that sits where its wheel collider is, and two spinners, one per
// physics step and one by the frame's time.
#include "engine/core/Engine.h"
#include "engine/vehicle/WheelCollider.h"

#include <vector>

class CarWheel : public engine::Behaviour {
public:
    HG_COMPONENT(CarWheel)
    HG_FIELD(engine::Ref<engine::WheelCollider>, targetWheel);
    HG_FIELD(engine::Vector3, wheelPostion);
    HG_FIELD(engine::Quaternion, wheelRotation);

    void update() override {
        auto* wheel = targetWheel.get();
        if (!wheel) return;
        wheel->getWorldPose(wheelPostion, wheelRotation);
        transform().setPositionAndRotation(wheelPostion, wheelRotation);
    }
};

class RotateWheels : public engine::Behaviour {
public:
    HG_COMPONENT(RotateWheels)
    static constexpr float kStepDegrees = -5.f;
    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, wheel);

    void fixedUpdate() override {
        for (auto& ref : wheel)
            if (auto* w = ref.get()) w->transform().rotate({kStepDegrees, 0.f, 0.f});
    }
};

class RotateWheelss : public engine::Behaviour {
public:
    HG_COMPONENT(RotateWheelss)
    static constexpr float kDegreesPerSecond = -300.f;

    void update() override { transform().rotate({engine::Time::deltaTime() * kDegreesPerSecond, 0.f, 0.f}); }
};
