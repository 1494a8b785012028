#pragma once
// Engine-internal glue between the physics components and Bullet. Only engine .cpp files include
// this header; game code never sees Bullet.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class PhysicsWorld;
} // namespace engine

namespace engine::physics_detail {

inline btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 ev(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion eq(const btQuaternion& q) {
    return Quaternion::raw(float(q.x()), float(q.y()), float(q.z()), float(q.w()));
}
inline btTransform pose(Vector3 p, Quaternion q) { return btTransform(bt(q.normalized()), bt(p)); }

// What a Bullet collision object stands for.
struct Proxy {
    enum Kind { Body, Static, Trigger };
    Kind kind = Static;
    Rigidbody* body = nullptr;    // the body itself (Body) or the body a trigger rides on
    Collider* collider = nullptr; // Static and Trigger: the collider
    // The layers of the colliders behind it (a body: its solid ones), so the broadphase never
    // pairs objects whose layers all ignore each other.
    uint32_t layers = 0;
};

struct ColliderSlot {
    PhysicsWorld* world = nullptr; // set while registered
    uint32_t serial = 0;           // stable identity for pair keys and ordering
    size_t index = 0;              // place in the world's collider list
    Rigidbody* body = nullptr;     // attached body, while registered
    bool dirty = false;
    bool queued = false;

    // Standalone collision object (scenery and triggers).
    btCollisionShape* shape = nullptr;
    btCollisionObject* object = nullptr;
    Proxy proxy;
    btTransform centerOffset = btTransform::getIdentity();
    btTransform localToBody = btTransform::getIdentity(); // triggers riding on a body
    unsigned long long version = ~0ull;
    // Attached colliders: moves of the objects between the collider and its body, to notice the
    // collider being moved, turned or scaled within the body.
    unsigned long long localVersion = 0;
    // Part of a body's shape (non-owning; the body owns part shapes).
    btCollisionShape* partShape = nullptr;

    // What was built, to notice changes.
    std::vector<float> key;
    Vector3 builtScale;
    bool builtTrigger = false;
    int builtLayer = -1;
};

// A rigid body of the world. Bullet works out each step how far every kinematic body turned since
// the last, but only the solver, for a body it pushes against, and the game ever read it; so the
// turn is worked out when one of them asks, from the same two frames and by Bullet's own code.
class Body : public btRigidBody {
public:
    using btRigidBody::btRigidBody;
    // Bullet's saveKinematicState, with the turn left for later.
    void saveKinematicMotion(btScalar step);
    // The turn left for later, worked out now: before the angular velocity is read or written.
    void settleSpin() {
        if (spinPending_) workOutSpin();
    }

private:
    void workOutSpin();
    btMatrix3x3 spinFrom_, spinTo_;
    btScalar spinStep_ = 0;
    bool spinPending_ = false;
};

struct BodySlot {
    PhysicsWorld* world = nullptr;
    size_t index = 0;
    bool dirty = false;
    bool queued = false;
    bool neverSleep = false;
    Body* body = nullptr;
    btDefaultMotionState* motion = nullptr;
    btCollisionShape* shape = nullptr;         // the body's shape (compound, or its one part)
    std::vector<btCollisionShape*> partShapes; // owned
    bool inWorld = false;
    std::vector<Collider*> attached; // registered colliders that belong to the body
    std::vector<btActionInterface*> actions;
    Proxy proxy;
    unsigned long long version = ~0ull;
    Vector3 preStepVelocity;
    Vector3 pendingVelocity, pendingAngular;
    bool hasPending = false;
    // The object poses after the last two steps, for interpolation.
    Vector3 prevPos, curPos;
    Quaternion prevRot, curRot;
    bool hasPrev = false;
};

// World pose of the collider's shape: object pose moved by its scaled centre.
btTransform colliderPose(const Collider& c, Vector3 scale);
// The body's frame in Bullet: its object pose moved to the centre of mass.
btTransform bodyFrame(const Rigidbody& b);
Collider* resolveCollider(const btCollisionObject* o, int index);

} // namespace engine::physics_detail
