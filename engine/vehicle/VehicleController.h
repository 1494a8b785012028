#pragma once
// The player's car: an engine that drives toward a cruise speed on its own (the car always runs
// forward on the highway), boost toward the top speed while nitro is held, a brake, and steering
// from the on-screen buttons, the arrow keys or the phone's tilt. Built on Bullet's raycast
// vehicle over the car's Rigidbody; wheels come from WheelCollider children (four are made from
// the body's box when there are none).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Rigidbody;
class WheelCollider;

class VehicleController : public Behaviour {
public:
    VehicleController();
    ~VehicleController() override;

    // The car the player drives: the one claimed by claimInstance while it lives, else the most
    // recently enabled car. The keyboard and the tilt steer this car only.
    static inline Ref<VehicleController> Instance;
    // Makes `car` the shared instance for as long as it lives: cars enabled after it (traffic,
    // enemies) no longer take the instance over.
    static void claimInstance(VehicleController& car);

    // Tuning (km/h and m/s² so any car mass drives the same way).
    float cruiseSpeed = 100.f; // automatic throttle target
    float maxSpeed = 160.f;    // target while boosting
    float acceleration = 6.f;  // at full throttle
    float boostAcceleration = 12.f;
    float brakeDeceleration = 14.f;
    float coastDeceleration = 3.f; // with the engine off
    float laneChangeSpeed = 12.f;  // sideways speed at full steer, m/s
    float maxSteerAngle = 30.f;    // degrees, wheels
    float steerSpeed = 6.f;        // how fast the steering follows the input, per second
    float tiltSensitivity = 2.f;   // tilt x of 1 / sensitivity steers fully
    float headingLean = 4.f;       // degrees the body turns into a lane change
    Vector3 roadDirection = Vector3::forward();

    // State.
    bool engineRunning = false;
    bool controlEnabled = true;
    bool useAccelerometerForSteering = false;
    bool startEngineOnEnable = false;
    float speed = 0.f;         // km/h
    float steerInput = 0.f;    // -1 left .. 1 right, as applied
    float throttleInput = 0.f; // 0..1
    float brakeInput = 0.f;    // 0..1
    float boostInput = 0.f;    // 1 while boosting
    bool grounded = false;

    void StartEngine();
    void KillEngine();
    void SetControlEnabled(bool on) { controlEnabled = on; }
    // On-screen controls.
    void SteerLeftDown() { leftHeld_ = true; }
    void SteerLeftUp() { leftHeld_ = false; }
    void SteerRightDown() { rightHeld_ = true; }
    void SteerRightUp() { rightHeld_ = false; }
    void BoostDown() { boostHeld_ = true; }
    void BoostUp() { boostHeld_ = false; }
    void BrakeDown() { brakeHeld_ = true; }
    void BrakeUp() { brakeHeld_ = false; }

    Rigidbody* rigidbody() const;
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }

    static void describe(Operations<VehicleController>& ops);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void fixedUpdate() override;

    // Engine side.
    struct Bullet;
    Bullet* bullet() const { return bullet_.get(); }

private:
    bool build();
    void teardown();
    void readInput(float dt);
    void drive(float dt);
    void assist(float dt);
    void keepOffWalls(float dt);

    static inline Ref<VehicleController> claimed_;
    std::unique_ptr<Bullet> bullet_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Ref<WheelCollider>> wheelRefs_;
    bool leftHeld_ = false, rightHeld_ = false, boostHeld_ = false, brakeHeld_ = false;
    // Side of the car (-1 left, 1 right, 0 none) that a barrier is against, from the last step.
    int wallSide_ = 0;
};

} // namespace engine
