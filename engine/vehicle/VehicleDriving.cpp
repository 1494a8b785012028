// The car's controller each physics step: the driver's input, the wheels' drive, brake and
// steering, the assists that keep it on the road and off the barriers.
#include "engine/vehicle/VehicleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/vehicle/WheelCollider.h"
#include "engine/vehicle/detail/VehicleBullet.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>

namespace engine {

using namespace physics_detail;
using vehicle_detail::kKmh;

void VehicleController::fixedUpdate() {
    if (!build()) return;
    float dt = gameObject().world().time().fixedDeltaTime;
    readInput(dt);
    keepOffWalls(dt);
    drive(dt);
    assist(dt);
}

// The wheels are only rays down from the body, so nothing stops them going sideways into a barrier
// lower than the body's floor: the ray then lands on top of it and the springs lift the car over.
// Each wheel feels outward at hub height instead; a barrier there takes the steering off that side
// and the sideways speed into it, so the car scrapes along the rail.
void VehicleController::keepOffWalls(float dt) {
    wallSide_ = 0;
    auto& b = *bullet_;
    Rigidbody* rb = b.body.get();
    auto* world = gameObject().world().findSystem<PhysicsWorld>();
    if (!world) return;
    const btRaycastVehicle& v = *b.vehicle;
    // From the body's pose at the last step, as the wheels are: the shown pose may trail it.
    const btTransform& pose = b.chassis->getWorldTransform();
    Vector3 centre = ev(pose.getOrigin());
    Vector3 right = ev(pose.getBasis().getColumn(0));
    Vector3 vel = rb->velocity();
    Vector3 push;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const btWheelInfo& info = v.getWheelInfo(i);
        Vector3 hub = ev(info.m_raycastInfo.m_hardPointWS +
                         info.m_raycastInfo.m_wheelDirectionWS * info.m_raycastInfo.m_suspensionLength);
        float offset = dot(hub - centre, right);
        if (std::fabs(offset) < 1e-3f) continue;
        float side = offset > 0.f ? 1.f : -1.f;
        Vector3 out = right * side;
        Vector3 inner = hub - right * offset;
        // The wheel's outer face; a barrier within reach of it takes the steering away from that side.
        float face = std::fabs(offset) + float(info.m_wheelsRadius) * 0.6f;
        float reach = face + 0.3f + std::max(0.f, dot(vel, out)) * dt;
        RaycastHit hit;
        if (!world->castWheelRay(inner, inner + out * reach, rb, b.raycaster.mask, hit)) continue;
        // Scenery only: other cars are rammed, not scraped along.
        if (hit.rigidbody() || std::fabs(hit.normal.y) > 0.5f || dot(hit.normal, out) > -0.3f) continue;
        wallSide_ = int(side);
        // Close in no nearer than a hand's width, and ease out of a barrier the car is already in.
        Vector3 n = projectOnPlane(hit.normal, Vector3::up()).normalized();
        float gap = hit.distance - face - 0.05f;
        float least = std::min(2.f, -gap / std::max(dt, 1e-3f));
        float away = dot(vel + push, n);
        if (away < least) push += n * (least - away);
    }
    if (push != Vector3::zero()) rb->addForce(push, ForceMode::VelocityChange);
}

void VehicleController::readInput(float dt) {
    float target = 0.f;
    bool boost = false, brake = false;
    if (controlEnabled) {
        // The devices belong to the player's car; any car takes its own on-screen buttons.
        const bool devices = Instance.get() == this;
        if (useAccelerometerForSteering) {
            if (devices) target = clamp(Input::acceleration().x * tiltSensitivity, -1.f, 1.f);
        } else {
            if (rightHeld_ || (devices && Input::key(Key::Right))) target += 1.f;
            if (leftHeld_ || (devices && Input::key(Key::Left))) target -= 1.f;
        }
        boost = boostHeld_ || (devices && Input::key(Key::Up));
        brake = brakeHeld_ || (devices && Input::key(Key::Down));
    }
    steerInput = moveTowards(steerInput, target, steerSpeed * dt);
    boostInput = boost && engineRunning ? 1.f : 0.f;
    brakeInput = brake ? 1.f : 0.f;
}

void VehicleController::drive(float dt) {
    auto& b = *bullet_;
    Rigidbody* rb = b.body.get();
    btRaycastVehicle& v = *b.vehicle;
    Vector3 vel = rb->velocity();
    Vector3 fwd = transform().forward();
    float forward = dot(vel, fwd);
    // Ground speed: the springs' bounce is not speed.
    speed = projectOnPlane(vel, Vector3::up()).magnitude() * kKmh;
    float mass = rb->mass();

    int onGround = 0, motors = 0;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        if (v.getWheelInfo(i).m_raycastInfo.m_isInContact) ++onGround;
        if (wheels_[size_t(i)]->motor) ++motors;
    }
    grounded = onGround >= 2;

    // Automatic throttle: a gentle approach to the target speed, no overshoot.
    float accel = 0.f, decel = 0.f;
    if (engineRunning && controlEnabled && brakeInput == 0.f) {
        float target = (boostInput > 0.f ? maxSpeed : cruiseSpeed) / kKmh;
        float wanted = (target - forward) * 1.5f;
        float limit = boostInput > 0.f ? boostAcceleration : acceleration;
        if (wanted > 0.f)
            accel = std::min(wanted, limit);
        else
            decel = std::min(-wanted, coastDeceleration);
    } else if (brakeInput > 0.f) {
        decel = brakeDeceleration * brakeInput;
    } else {
        decel = coastDeceleration;
    }
    throttleInput = engineRunning ? clamp01(accel / std::max(acceleration, 1e-3f)) : 0.f;
    // Near standstill without drive the brakes hold the car, so it sits still instead of creeping.
    if (accel == 0.f && std::fabs(forward) < 0.5f) decel = std::max(decel, 20.f);

    float steerDeg = 0.f;
    if (steerInput != 0.f) {
        // Crab steering: all wheels point where the car should go, so a lane change is a slide
        // sideways at laneChangeSpeed rather than a turn.
        float along = std::max(std::fabs(forward), 5.f);
        steerDeg = std::atan2(steerInput * laneChangeSpeed, along) * kRad2Deg;
        steerDeg = clamp(steerDeg, -maxSteerAngle, maxSteerAngle);
        // No steering into a barrier that the car is already against.
        if (float(wallSide_) * steerDeg > 0.f) steerDeg = 0.f;
    }
    for (int i = 0; i < v.getNumWheels(); ++i) {
        WheelCollider* w = wheels_[size_t(i)];
        float engine = w->motor && motors > 0 ? mass * accel / float(motors) : 0.f;
        v.applyEngineForce(engine, i);
        // Bullet's brake is the largest rolling impulse per step and wheel.
        v.setBrake(engine == 0.f ? mass * decel * dt / float(v.getNumWheels()) : 0.f, i);
        // A positive Bullet angle about +y turns the wheel toward +x, the game's right.
        v.setSteeringValue(w->steer ? steerDeg * kDeg2Rad : 0.f, i);
        const btWheelInfo& info = v.getWheelInfo(i);
        w->isGrounded = info.m_raycastInfo.m_isInContact;
        w->rpm = dt > 0 ? info.m_deltaRotation / dt * 60.f / (2.f * kPi) : 0.f;
    }
}

void VehicleController::assist(float dt) {
    Rigidbody* rb = bullet_->body.get();
    Vector3 up = transform().up();
    Vector3 w = rb->angularVelocity();

    // Balance: tip the body back upright after a bump; a spring with damping on the tilt.
    Vector3 axis = cross(up, Vector3::up());
    float s = axis.magnitude();
    float tilt = std::atan2(s, dot(up, Vector3::up()));
    Vector3 tiltRate = w - Vector3::up() * dot(w, Vector3::up());
    Vector3 correction = -tiltRate * 6.f;
    if (s > 1e-4f) correction += axis / s * (tilt * 25.f);
    rb->addTorque(correction * dt, ForceMode::VelocityChange);

    // Heading: while the engine runs the car faces down the road, leaning a little into a lane change.
    if (engineRunning && grounded) {
        Vector3 road = projectOnPlane(roadDirection, Vector3::up()).normalized();
        Vector3 flat = projectOnPlane(transform().forward(), Vector3::up()).normalized();
        if (road != Vector3::zero() && flat != Vector3::zero()) {
            float yaw = signedAngle(road, flat, Vector3::up());
            float target = float(wallSide_) * steerInput > 0.f ? 0.f : steerInput * headingLean;
            float wantedRate = clamp((target - yaw) * 4.f, -60.f, 60.f) * kDeg2Rad;
            float rate = dot(w, Vector3::up());
            rb->addTorque(Vector3::up() * ((wantedRate - rate) * std::min(1.f, 10.f * dt)),
                          ForceMode::VelocityChange);
            // Without steering the car settles into its lane instead of drifting on.
            if (steerInput == 0.f) {
                Vector3 side = cross(Vector3::up(), road);
                float drift = dot(rb->velocity(), side);
                rb->addForce(side * (-drift * std::min(1.f, 8.f * dt)), ForceMode::VelocityChange);
            }
        }
    }
}

// ---------------------------------------------------------------- wheels

} // namespace engine
