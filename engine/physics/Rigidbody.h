#pragma once
// A body that the physics step moves: by gravity, forces and contacts (dynamic), or by its
// transform alone (kinematic). Colliders on its object and below it make up its shape.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"

#include <memory>

class btRigidBody;
class btActionInterface;

namespace engine {

class Collider;
namespace physics_detail {
struct BodySlot;
}

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float m);
    // Linear and angular drag: the fraction of speed lost per second, roughly.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool isKinematic() const { return kinematic_; }
    void setIsKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    // Centre of mass in the object's own axes; a low one keeps a car on its wheels.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vector3 c);
    CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
    void setCollisionDetectionMode(CollisionDetectionMode m);
    // Shown between physics steps at the blend of its last two poses, so a camera that follows
    // it runs smooth at any frame rate. The transform then trails the body by up to one step.
    bool interpolate() const { return interpolate_; }
    void setInterpolate(bool on) { interpolate_ = on; }

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const; // radians per second
    void setAngularVelocity(Vector3 w);
    // Velocity of the body at a world point (spin included).
    Vector3 getPointVelocity(Vector3 worldPoint) const;
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic moves: the body is carried there during the next step, pushing what is in the way.
    void movePosition(Vector3 p);
    void moveRotation(Quaternion q);

    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // A blast at `position`: force × (1 − d / radius) toward the body's nearest point, d being the
    // distance to that point; nothing beyond the radius. The direction is taken from a point
    // `upwardsModifier` below the blast, which throws bodies upward.
    void addExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);
    // The point of the body's colliders nearest to p.
    Vector3 closestPointOnBounds(Vector3 p) const;

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    static void describe(Operations<Rigidbody>& ops);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Engine side, for the vehicle: the Bullet body (built on demand; null while not in a world)
    // and actions stepped with the world while the body is in it.
    btRigidBody* bulletBody();
    void addAction(btActionInterface* action);
    void removeAction(btActionInterface* action);
    physics_detail::BodySlot& slot() const { return *slot_; }

private:
    friend class PhysicsWorld;
    void applyLinear(Vector3 v, ForceMode mode, const Vector3* at);
    void applyAngular(Vector3 v, ForceMode mode);
    void changed(bool rebuild);

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 centerOfMass_;
    CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
    bool interpolate_ = false;
    std::unique_ptr<physics_detail::BodySlot> slot_;
};

} // namespace engine
