#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one of the object's axes; `height` includes both rounded ends.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1; // 0 x, 1 y, 2 z
    Vector3 center;

    static void describe(Operations<CapsuleCollider>& ops);

    Bounds bounds() const override;
    Vector3 closestPoint(Vector3 p) const override;
    btCollisionShape* makeShape(Vector3 scale) const override;
    Vector3 shapeCenter() const override { return center; }
    void shapeKey(std::vector<float>& out) const override;
};

} // namespace engine
