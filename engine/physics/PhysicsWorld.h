#pragma once
// The 3D physics of one world, on Bullet: stepped once per fixed step right after every
// component's fixedUpdate, then contact and trigger reports go out. Get it with
// World::current().system<PhysicsWorld>(); game code usually goes through engine::Physics.
#include "engine/core/World.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RaycastHit.h"

#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void physicsStep(float dt) override;
    // Places interpolated bodies between their last two step poses.
    void afterUpdate() override;

    Vector3 gravity() const;
    void setGravity(Vector3 g);

    // Nearest hit along the ray within maxDistance, on the layers of layerMask.
    bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) const;
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers) const;
    // Every collider whose volume reaches into the sphere, in a stable order.
    std::vector<Collider*> overlapSphere(Vector3 center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers) const;
    // The same into `found` (emptied first), whose storage a caller asking every frame keeps.
    size_t overlapSphere(Vector3 center, float radius, std::vector<Collider*>& found, int layerMask,
                         QueryTriggerInteraction triggers) const;

    // The box around everything the queries may meet on the layers of layerMask (the objects'
    // boxes in the broadphase); false when there is nothing. A ray that keeps well clear of it
    // hits nothing, so many short rays at one layer (a stream of rounds) can pass over most
    // without a query each.
    bool queryReach(int layerMask, QueryTriggerInteraction triggers, Bounds& reach) const;

    void ignoreCollision(Collider& a, Collider& b, bool ignore);
    bool getIgnoreCollision(const Collider& a, const Collider& b) const;
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool getIgnoreLayerCollision(int a, int b) const;
    // True when two colliders may touch: layers, ignore pairs and enabled state agree.
    bool canCollide(const Collider& a, const Collider& b) const;

    // Engine side.
    void add(Collider& c);
    void remove(Collider& c);
    // A destroyed collider's ignore pairs go with it (they survive disabling, as pooled bullets need).
    void forget(const Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void colliderChanged(Collider& c);
    void bodyChanged(Rigidbody& b);
    // Builds whatever was added or changed since the last step; queries and bodies call it.
    void flush() const;
    btDiscreteDynamicsWorld* bulletWorld() const;
    // Ray test that the vehicle's wheels use: solid colliders only, the car's own body skipped.
    bool castWheelRay(Vector3 from, Vector3 to, const Rigidbody* self, int layerMask, RaycastHit& hit) const;
    size_t colliderCount() const;
    size_t bodyCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
