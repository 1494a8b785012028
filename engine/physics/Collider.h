#pragma once
// Base of every collider: the solid or trigger volume of an object. A collider belongs to the
// nearest rigid body on its object or above it; without one it is fixed scenery. Its layer is its
// object's layer.
#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

#include <memory>
#include <vector>

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderSlot;
}

class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    // A trigger reports entry and exit but does not push anything.
    bool isTrigger = false;

    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider.
    virtual Bounds bounds() const;
    // The point of the collider nearest to p; p itself when inside.
    virtual Vector3 closestPoint(Vector3 p) const;

    static void describe(Operations<Collider>& ops);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Engine side: the Bullet shape in the collider's own frame, scaled by `scale`, centre not
    // applied. Null when the collider has nothing to collide with (an empty mesh).
    virtual btCollisionShape* makeShape(Vector3 scale) const = 0;
    // Local offset of the shape from the object's origin, before scaling.
    virtual Vector3 shapeCenter() const { return {}; }
    // Values that, when changed, mean the shape must be built again.
    virtual void shapeKey(std::vector<float>& out) const = 0;

    physics_detail::ColliderSlot& slot() const { return *slot_; }

private:
    std::unique_ptr<physics_detail::ColliderSlot> slot_;
};

} // namespace engine
