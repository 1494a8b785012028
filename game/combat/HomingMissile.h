#pragma once
// A rigid-body rocket that can home on a target near the player's car. Its homing runs only while
// `Player` is set, and the rocket clears it when it starts: the missile templates fly by their
// missile mover, and this keeps the rocket's homing step for a template that wants it.
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

class HomingMissile : public engine::Behaviour {
public:
    HG_COMPONENT(HomingMissile)
    static constexpr float kHomingRange = 200.f;

    HG_FIELD(engine::Ref<engine::Transform>, target);
    HG_FIELD(engine::Ref<engine::Rigidbody>, rocketRigidbody);
    HG_FIELD(float, turn, 20.f);
    HG_FIELD(float, speed, 30.f);
    HG_FIELD(engine::Ref<engine::GameObject>, Player);
    HG_FIELD(float, dist, 0.f);
    HG_FIELD(engine::Ref<engine::VehicleController>, pc);
    HG_FIELD(float, vx, 0.f);
    HG_FIELD(float, vy, 0.f);
    HG_FIELD(float, vz, 0.f);

    void start() override;
    void fixedUpdate() override;
};
