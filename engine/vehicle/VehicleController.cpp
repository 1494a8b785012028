/*
 * Ties a car's Rigidbody to a Bullet raycast vehicle and keeps the two in step. fixedUpdate calls
 * build before it reads input or drives; build returns at once while the body and wheels are
 * unchanged, and otherwise tears the old vehicle down and makes a new one. Each WheelCollider
 * holds a pointer back to its car and its Bullet wheel index, from which it reads its pose, and
 * teardown clears both. The shared Instance is also chosen here as cars wake and are enabled.
 */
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

// Defined here rather than in the header, where Bullet is only declared: the unique_ptr needs the
// complete type to destroy it.
VehicleController::VehicleController() = default;
VehicleController::~VehicleController() { teardown(); }

void VehicleController::describe(Operations<VehicleController>& ops) {
    ops.field("speed", &VehicleController::speed)
        .field("engineRunning", &VehicleController::engineRunning)
        .field("controlEnabled", &VehicleController::controlEnabled)
        .field("useAccelerometerForSteering", &VehicleController::useAccelerometerForSteering)
        .field("cruiseSpeed", &VehicleController::cruiseSpeed)
        .field("maxSpeed", &VehicleController::maxSpeed)
        .field("steerInput", &VehicleController::steerInput)
        .field("throttleInput", &VehicleController::throttleInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("boostInput", &VehicleController::boostInput)
        .field("grounded", &VehicleController::grounded);
    // Button bindings find these by their text at run time, so renaming one breaks its bindings
    // with no compile error. Each Down needs its Up bound as well, or the control stays held.
    ops.operation("StartEngine", &VehicleController::StartEngine)
        .operation("KillEngine", &VehicleController::KillEngine)
        .operation("SetControlEnabled", &VehicleController::SetControlEnabled)
        .operation("SteerLeftDown", &VehicleController::SteerLeftDown)
        .operation("SteerLeftUp", &VehicleController::SteerLeftUp)
        .operation("SteerRightDown", &VehicleController::SteerRightDown)
        .operation("SteerRightUp", &VehicleController::SteerRightUp)
        .operation("BoostDown", &VehicleController::BoostDown)
        .operation("BoostUp", &VehicleController::BoostUp)
        .operation("BrakeDown", &VehicleController::BrakeDown)
        .operation("BrakeUp", &VehicleController::BrakeUp);
}

void VehicleController::claimInstance(VehicleController& car) {
    // Once the claimed car is gone this reference reads as null, and the next car to wake or be
    // enabled becomes the Instance again.
    claimed_ = &car;
    Instance = &car;
}

void VehicleController::awake() {
    if (!claimed_) Instance = this;
}

void VehicleController::onEnable() {
    if (!claimed_) Instance = this;
    if (startEngineOnEnable) engineRunning = true;
}

void VehicleController::onDisable() {
    teardown();
    // The release of a button may not reach a disabled car, so nothing stays held when it is
    // enabled again.
    leftHeld_ = rightHeld_ = boostHeld_ = brakeHeld_ = false;
}

void VehicleController::onDestroy() { teardown(); }

void VehicleController::StartEngine() { engineRunning = true; }
void VehicleController::KillEngine() {
    engineRunning = false;
    // Zeroed at once, so readers do not see the old values until the next physics step.
    throttleInput = boostInput = 0.f;
}

Rigidbody* VehicleController::rigidbody() const { return getComponent<Rigidbody>(); }

void VehicleController::teardown() {
    // Disabling, destroying and the destructor all come here, so a repeated call must do nothing.
    if (!bullet_) return;
    if (Rigidbody* rb = bullet_->body.get()) {
        // The physics side must let go of the vehicle before bullet_.reset() destroys it.
        rb->removeAction(bullet_->vehicle.get());
        rb->slot().neverSleep = false;
    }
    // Goes through the Refs, not the raw pointers in wheels_, because a wheel may already have
    // been destroyed.
    for (auto& r : wheelRefs_)
        if (WheelCollider* w = r.get()) {
            w->vehicle_ = nullptr;
            w->index_ = -1;
        }
    wheels_.clear();
    wheelRefs_.clear();
    bullet_.reset();
}

bool VehicleController::build() {
    Rigidbody* rb = rigidbody();
    if (!rb) return false;
    btRigidBody* chassis = rb->bulletBody();
    bool wheelsAlive =
        std::all_of(wheelRefs_.begin(), wheelRefs_.end(), [](const auto& r) { return r.alive(); });
    // Checked each physics step. The vehicle keeps a pointer to the Bullet body, so a Rigidbody
    // that has rebuilt its body needs a new vehicle, as does the loss of a wheel. A wheel added
    // later is not noticed until something else causes a rebuild.
    if (bullet_ && bullet_->body.get() == rb && bullet_->chassis == chassis && chassis && wheelsAlive)
        return true;
    teardown();
    if (!chassis) return false;
    auto* world = gameObject().world().findSystem<PhysicsWorld>();
    if (!world) return false;

    // A car keeps its centre of mass low; one set by the car's template is kept as it is.
    if (rb->centerOfMass() == Vector3::zero()) {
        Vector3 c{0.f, -0.35f, 0.f};
        // A box 1.4 high puts the centre of mass 0.49 below the box's centre. A centre of exactly
        // zero counts as not set.
        if (auto* box = getComponent<BoxCollider>()) c = box->center - Vector3{0.f, box->size.y * 0.35f, 0.f};
        rb->setCenterOfMass(c);
    }
    // Bullet's vehicle does not wake a sleeping body when engine force is applied, so the chassis
    // is kept awake until teardown.
    rb->slot().neverSleep = true;
    rb->setInterpolate(true);   // the camera follows the car
    chassis = rb->bulletBody(); // rebuilt around the new centre of mass

    // Wheels: WheelCollider children, or four made at the corners of the body's box.
    std::vector<WheelCollider*> found = gameObject().getComponentsInChildren<WheelCollider>();
    if (found.empty()) {
        // Mounts in the object's own units, from its box (or a common car size).
        Vector3 local, half{0.9f, 0.5f, 2.f};
        if (auto* c = getComponent<BoxCollider>()) local = c->center, half = c->size * 0.5f;
        // With the default half size, r = 0.5 * 0.7 = 0.35. The wheels then sit at x = ±(0.9 -
        // 0.21) = ±0.69, z = ±1.4 and y = -0.5 + 0.35 = -0.15, so their lowest point is level with
        // the floor of the box.
        const float r = clamp(half.y * 0.7f, 0.2f, 0.45f);
        const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        // Odd indices are on the right and the first two in front, matching the names above. The
        // wheels are made as children, so a later rebuild finds them instead of making four more.
        for (int i = 0; i < 4; ++i) {
            float x = (i % 2 ? 1.f : -1.f) * (half.x - r * 0.6f);
            float z = (i < 2 ? 1.f : -1.f) * half.z * 0.7f;
            auto& go = gameObject().world().createObject(names[i], &transform());
            go.transform().setLocalPosition(local + Vector3{x, -half.y + r, z});
            auto& w = go.add<WheelCollider>();
            w.radius = r;
            found.push_back(&w);
        }
    }

    bullet_ = std::make_unique<Bullet>();
    auto& b = *bullet_;
    b.body = rb;
    b.chassis = chassis;
    b.raycaster.world = world;
    b.raycaster.self = rb;
    // Masked to 0..31 to keep the layer a valid index. The ray mask is worked out only here, so
    // later changes to the layer or its collision rules take effect at the next build.
    int layer = gameObject().layer() & 31;
    for (int l = 0; l < 32; ++l)
        if (world->getIgnoreLayerCollision(layer, l)) b.raycaster.mask &= ~(1 << l);
    // The floor of 6000 applies to bodies lighter than 150; a mass of 1500 gives 60000.
    b.tuning.m_maxSuspensionForce = std::max(6000.f, rb->mass() * 40.f);
    b.vehicle = std::make_unique<btRaycastVehicle>(b.tuning, chassis, &b.raycaster);
    // Axis indices for right, up and forward: x, y and z.
    b.vehicle->setCoordinateSystem(0, 1, 2);

    // Connection points are in the chassis frame, which sits at the centre of mass.
    Vector3 scale = transform().lossyScale();
    for (WheelCollider* w : found) {
        Vector3 mount = transform().inverseTransformPoint(w->transform().position());
        // The inverse transform removes the object's scale, but the chassis frame is in world
        // units, so the scale is put back: a local x of 0.5 under a scale of 2 is 1. The local
        // variable hides the function, hence engine::scale.
        mount = engine::scale(mount, scale) - rb->centerOfMass();
        // addWheel copies these values into the new wheel, so one tuning object can be refilled
        // for each. Travel is in centimetres: a distance of 0.2 allows 30.
        b.tuning.m_suspensionStiffness = w->suspensionStiffness;
        b.tuning.m_suspensionCompression = w->dampingCompression;
        b.tuning.m_suspensionDamping = w->dampingRelaxation;
        b.tuning.m_frictionSlip = w->friction;
        b.tuning.m_maxSuspensionTravelCm = w->suspensionDistance * 100.f * 1.5f;
        // The reference points into Bullet's wheel array, which may move when the next wheel is
        // added, so it is used only within this pass. The last argument marks wheels ahead of the
        // centre of mass as front wheels.
        btWheelInfo& info = b.vehicle->addWheel(bt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                w->suspensionDistance, w->radius, b.tuning, mount.z > 0);
        // A low value keeps sideways grip from rolling the body over.
        info.m_rollInfluence = 0.1f;
        // Bullet leaves the suspension unset until the car's first step, and the wall check and
        // the wheel's pose read it before that: each wheel starts at rest length, touching nothing.
        auto& ray = info.m_raycastInfo;
        ray.m_suspensionLength = info.getSuspensionRestLength();
        ray.m_isInContact = false;
        ray.m_groundObject = nullptr;
        ray.m_contactNormalWS = -ray.m_wheelDirectionWS;
        ray.m_contactPointWS = ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength;
        b.vehicle->updateWheelTransform(b.vehicle->getNumWheels() - 1, false);
        w->vehicle_ = this;
        w->index_ = b.vehicle->getNumWheels() - 1;
    }
    // In the order the wheels were added, so wheels_[i] is Bullet's wheel i; drive() relies on
    // that.
    wheels_ = found;
    for (auto* w : found)
        wheelRefs_.emplace_back(w);
    // Done last, so the physics step never runs a vehicle that lacks some of its wheels.
    rb->addAction(b.vehicle.get());
    return true;
}

void WheelCollider::describe(Operations<WheelCollider>& ops) {
    ops.field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("isGrounded", &WheelCollider::isGrounded)
        .field("rpm", &WheelCollider::rpm);
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
    // A wheel that no built vehicle owns reports its own transform.
    position = transform().position();
    rotation = transform().rotation();
    if (!vehicle_ || index_ < 0 || !vehicle_->bullet()) return;
    // From the last step's suspension state; asking Bullet to update the wheel would reset its contact.
    const btWheelInfo& info = vehicle_->bullet()->vehicle->getWheelInfo(index_);
    // The hub lies along the suspension from its mount: at a length of 0.2 it is 0.2 below the
    // mount on a level car.
    position = ev(info.m_raycastInfo.m_hardPointWS +
                  info.m_raycastInfo.m_wheelDirectionWS * info.m_raycastInfo.m_suspensionLength);
    Quaternion chassis = vehicle_->transform().rotation();
    // Bullet's angles are in radians and euler takes degrees. Rolling goes about x and steering
    // about y, both relative to the car.
    rotation = chassis *
               Quaternion::euler(float(info.m_rotation) * kRad2Deg, float(info.m_steering) * kRad2Deg, 0.f);
}

} // namespace engine
