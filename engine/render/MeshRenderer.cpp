/*
 * Keeps a mesh-drawing component in its world's render list while it is enabled, and works out the
 * world-space box around its mesh. The mesh is looked up on the object's MeshFilter at each call,
 * so a swapped mesh shows in the next bounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderLists.h"

#include <cmath>

namespace engine {

void MeshRenderer::onEnable() { RenderLists::join(*this, &RenderLists::meshRenderers); }
void MeshRenderer::onDisable() { RenderLists::leave(*this, &RenderLists::meshRenderers); }

MeshPtr MeshRenderer::mesh() const {
    auto* f = getComponent<MeshFilter>();
    return f ? f->mesh : nullptr;
}

Bounds transformBounds(const Bounds& local, const Transform& t) {
    Vector3 c = t.transformPoint(local.center);
    Quaternion q = t.rotation();
    Vector3 s = t.lossyScale();
    // The absolute scale keeps extents positive under mirroring. Extents (3, 1, 1) scaled by (-2,
    // 1, 1) give (6, 1, 1); a quarter turn about z then makes them (1, 6, 1).
    Vector3 e(local.extents.x * std::fabs(s.x), local.extents.y * std::fabs(s.y),
              local.extents.z * std::fabs(s.z));
    // Extents of a turned box: sum of the turned axes' absolute components.
    Vector3 ax = q * Vector3(e.x, 0, 0), ay = q * Vector3(0, e.y, 0), az = q * Vector3(0, 0, e.z);
    Vector3 ext(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
    Bounds b;
    b.center = c;
    b.extents = ext;
    return b;
}

Bounds MeshRenderer::bounds() const {
    auto m = mesh();
    if (!m) {
        // With no filter or no mesh, the box still sits at the object.
        Bounds b;
        b.center = transform().position();
        return b;
    }
    return transformBounds(m->bounds(), transform());
}

} // namespace engine
