/*
 * A box-shaped collider that supplies its own bounds, nearest point, Bullet shape and rebuild key
 * to the base class.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    Vector3 center;

    static void describe(Operations<BoxCollider>& ops);

    Bounds bounds() const override;
    Vector3 closestPoint(Vector3 p) const override;
    btCollisionShape* makeShape(Vector3 scale) const override;
    // Returned unscaled, as the base class expects.
    Vector3 shapeCenter() const override { return center; }
    void shapeKey(std::vector<float>& out) const override;
};

} // namespace engine
