#pragma once
// One wheel of a car: where its suspension is mounted (this object's position in the car), how
// big it is and how it is sprung. The car's VehicleController turns these into Bullet wheels.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class VehicleController;

class WheelCollider : public Behaviour {
public:
    float radius = 0.35f;
    float suspensionDistance = 0.3f;  // rest length of the spring below the mount
    float suspensionStiffness = 20.f; // per unit of car mass
    float dampingCompression = 2.3f;
    float dampingRelaxation = 2.8f;
    float friction = 8.f;
    bool steer = true; // turns with the steering
    bool motor = true; // driven by the engine

    // Read back after each physics step.
    bool isGrounded = false;
    float rpm = 0.f;

    // Where the wheel is drawn: suspension travel, steering and spin included.
    void getWorldPose(Vector3& position, Quaternion& rotation) const;

    static void describe(Operations<WheelCollider>& ops);

private:
    friend class VehicleController;
    VehicleController* vehicle_ = nullptr;
    int index_ = -1;
};

} // namespace engine
