#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Vector3 center;

    static void describe(Operations<SphereCollider>& ops);

    Bounds bounds() const override;
    Vector3 closestPoint(Vector3 p) const override;
    btCollisionShape* makeShape(Vector3 scale) const override;
    Vector3 shapeCenter() const override { return center; }
    void shapeKey(std::vector<float>& out) const override;
    // Radius in world units (scaled by the largest axis).
    float worldRadius() const;
};

} // namespace engine
