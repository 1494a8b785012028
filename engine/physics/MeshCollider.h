#pragma once
// Triangle mesh collider for fixed scenery (road surfaces, barriers, terrain). It does not move
// with a dynamic body; give moving things boxes, spheres or capsules.
#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

namespace engine {

struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles; // three vertex indices per triangle
};

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Replaces the mesh; the collider is rebuilt at the next physics step.
    void setMesh(CollisionMesh mesh);
    const CollisionMesh& mesh() const { return mesh_; }

    static void describe(Operations<MeshCollider>& ops);

    Bounds bounds() const override;
    Vector3 closestPoint(Vector3 p) const override;
    btCollisionShape* makeShape(Vector3 scale) const override;
    void shapeKey(std::vector<float>& out) const override;

private:
    CollisionMesh mesh_;
    int revision_ = 0;
};

} // namespace engine
