#pragma once
// What the car's controller keeps of Bullet's raycast vehicle, shared by its set-up and its
// driving halves.
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/vehicle/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>

namespace engine {
namespace vehicle_detail {

constexpr float kKmh = 3.6f;

// Wheel rays see solid colliders on the layers the car collides with, never the car itself.
struct WheelRaycaster : btVehicleRaycaster {
    PhysicsWorld* world = nullptr;
    Rigidbody* self = nullptr;
    int mask = ~0;
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        RaycastHit hit;
        if (!world->castWheelRay(physics_detail::ev(from), physics_detail::ev(to), self, mask, hit))
            return nullptr;
        result.m_hitPointInWorld = physics_detail::bt(hit.point);
        result.m_hitNormalInWorld = physics_detail::bt(hit.normal);
        float len = float((to - from).length());
        result.m_distFraction = len > 0 ? hit.distance / len : 0.f;
        return hit.collider;
    }
};

} // namespace vehicle_detail

struct VehicleController::Bullet {
    vehicle_detail::WheelRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* chassis = nullptr;
    Ref<Rigidbody> body;
};

} // namespace engine
