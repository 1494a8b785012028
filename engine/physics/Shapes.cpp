// The collider shapes: their Bullet shapes, world boxes and nearest points.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Bullet.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace engine {

using namespace physics_detail;

namespace {

Vector3 absV(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float maxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// World box of an oriented box with half extents `half` around `c`.
Bounds orientedBounds(Vector3 c, Quaternion r, Vector3 half) {
    // Each rotated half axis adds its absolute reach to the box, so it encloses all eight corners.
    // With half (1, 1, 1) turned 45 degrees about y, x gets 0.707 + 0.707 = 1.414. Bounds takes a
    // full size, hence the doubling.
    Vector3 ax = r * Vector3{half.x, 0, 0}, ay = r * Vector3{0, half.y, 0}, az = r * Vector3{0, 0, half.z};
    Vector3 e = absV(ax) + absV(ay) + absV(az);
    return Bounds(c, e * 2.f);
}

// Projects p onto the line through a and b, then clamps to the ends. A segment of almost no
// length, such as a capsule that has shrunk to a sphere, gives a instead of dividing by zero.
Vector3 closestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = dot(ab, ab);
    float t = len2 > 1e-12f ? clamp01(dot(p - a, ab) / len2) : 0.f;
    return a + ab * t;
}

// Bullet keeps a small margin around convex shapes; on small boxes it must not eat the box.
void fitMargin(btConvexInternalShape* s, Vector3 half) {
    // A quarter of the thinnest half extent, at most 0.04: a half extent of 0.05 gives 0.0125, one
    // of 1 gives 0.04.
    float m = std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z}));
    s->setMargin(std::max(m, 1e-4f));
}

// The triangles must exist before the shape builds its tree over them, and live as long as it.
struct MeshHolder {
    btTriangleMesh mesh;
    MeshHolder(const CollisionMesh& m, Vector3 scale) {
        // An index outside the vertex list reads as the origin, so bad mesh data still gives a
        // triangle instead of a read out of bounds.
        auto vertex = [&](int i) {
            Vector3 v = i >= 0 && size_t(i) < m.vertices.size() ? m.vertices[size_t(i)] : Vector3{};
            return bt(engine::scale(v, scale));
        };
        // One or two indices left over at the end are ignored: seven indices make two triangles.
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3)
            mesh.addTriangle(vertex(m.triangles[i]), vertex(m.triangles[i + 1]), vertex(m.triangles[i + 2]));
    }
};
// Base order matters: MeshHolder comes first, so its triangles are filled before the Bullet base
// builds its tree from &mesh, and are destroyed after that base.
struct OwningMeshShape : MeshHolder, btBvhTriangleMeshShape {
    OwningMeshShape(const CollisionMesh& m, Vector3 scale)
        : MeshHolder(m, scale), btBvhTriangleMeshShape(&mesh, true) {}
};

} // namespace

// ---------------------------------------------------------------- box

void BoxCollider::describe(Operations<BoxCollider>& ops) {
    ops.inherit<Collider>();
    ops.field("size", &BoxCollider::size).field("center", &BoxCollider::center);
}

// The caller owns the returned shape. It is built around its own origin; the collider's centre is
// left to the pose. Absolute values let a mirroring scale work: size (2, 1, 4) under scale (1, -2,
// 0.5) gives half extents (1, 1, 1). The floor keeps a flat box from having zero thickness.
btCollisionShape* BoxCollider::makeShape(Vector3 scale) const {
    Vector3 half = absV(engine::scale(size, scale)) * 0.5f;
    half = engine::max(half, Vector3{1e-4f, 1e-4f, 1e-4f});
    auto* s = new btBoxShape(bt(half));
    fitMargin(s, half);
    return s;
}

// Appends the values whose change must be noticed after building. A new field that makeShape reads
// belongs here too; scale is absent because the slot keeps it apart as builtScale.
void BoxCollider::shapeKey(std::vector<float>& out) const {
    out.insert(out.end(), {size.x, size.y, size.z, center.x, center.y, center.z});
}

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    Vector3 sc = t.lossyScale();
    return orientedBounds(t.transformPoint(center), t.rotation(), absV(scale(size, sc)) * 0.5f);
}

Vector3 BoxCollider::closestPoint(Vector3 p) const {
    const Transform& t = transform();
    Vector3 sc = t.lossyScale();
    Vector3 half = absV(scale(size, sc)) * 0.5f;
    Quaternion r = t.rotation();
    Vector3 c = t.transformPoint(center);
    // Only position and rotation are undone, not scale, because half is already in world units.
    // With half (1, 1, 1), a local point (3, 0.5, 0) clamps to (1, 0.5, 0), while a point inside
    // comes back as itself, up to rounding.
    Vector3 local = r.inverse() * (p - c);
    local = {clamp(local.x, -half.x, half.x), clamp(local.y, -half.y, half.y),
             clamp(local.z, -half.z, half.z)};
    return c + r * local;
}

// ---------------------------------------------------------------- sphere

void SphereCollider::describe(Operations<SphereCollider>& ops) {
    ops.inherit<Collider>();
    ops.field("radius", &SphereCollider::radius).field("center", &SphereCollider::center);
}

float SphereCollider::worldRadius() const { return std::fabs(radius) * maxAbs(transform().lossyScale()); }

btCollisionShape* SphereCollider::makeShape(Vector3 scale) const {
    // Same scaling rule as worldRadius, but with the scale passed in, so the Bullet sphere and the
    // world queries agree above the floor.
    return new btSphereShape(std::max(1e-4f, std::fabs(radius) * maxAbs(scale)));
}

void SphereCollider::shapeKey(std::vector<float>& out) const {
    out.insert(out.end(), {radius, center.x, center.y, center.z});
}

Bounds SphereCollider::bounds() const {
    float r = worldRadius();
    return Bounds(transform().transformPoint(center), Vector3{r, r, r} * 2.f);
}

Vector3 SphereCollider::closestPoint(Vector3 p) const {
    Vector3 c = transform().transformPoint(center);
    Vector3 d = p - c;
    float r = worldRadius();
    // A point inside is its own nearest point. Returning here also means normalized() below never
    // sees a zero vector.
    if (d.sqrMagnitude() <= r * r) return p;
    return c + d.normalized() * r;
}

// ---------------------------------------------------------------- capsule

namespace {
struct CapsuleDims {
    float radius, half; // half: from the centre to each cap centre
    Vector3 axis;
};
// Height includes both caps and scales along the axis; the radius takes the larger of the other
// two scales. For radius 0.5, height 2, direction 1 and scale (1, 2, 1), r is 0.5, total is 4 and
// half is 1.5. If the height is less than the diameter, half becomes 0 and the capsule is a
// sphere.
CapsuleDims capsuleDims(const CapsuleCollider& c, Vector3 sc) {
    int d = clamp(c.direction, 0, 2);
    float axisScale = std::fabs(d == 0 ? sc.x : d == 1 ? sc.y : sc.z);
    float other = d == 0   ? std::max(std::fabs(sc.y), std::fabs(sc.z))
                  : d == 1 ? std::max(std::fabs(sc.x), std::fabs(sc.z))
                           : std::max(std::fabs(sc.x), std::fabs(sc.y));
    float r = std::max(1e-4f, std::fabs(c.radius) * other);
    float total = std::fabs(c.height) * axisScale;
    float half = std::max(0.f, total * 0.5f - r);
    Vector3 axis = d == 0 ? Vector3::right() : d == 1 ? Vector3::up() : Vector3::forward();
    return {r, half, axis};
}
} // namespace

void CapsuleCollider::describe(Operations<CapsuleCollider>& ops) {
    ops.inherit<Collider>();
    ops.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction)
        .field("center", &CapsuleCollider::center);
}

btCollisionShape* CapsuleCollider::makeShape(Vector3 scale) const {
    CapsuleDims d = capsuleDims(*this, scale);
    // Clamped as in capsuleDims, so the Bullet class matches the axis the dimensions were taken
    // for. Bullet wants the distance between cap centres, not the total height, hence half * 2.
    switch (clamp(direction, 0, 2)) {
    case 0:
        return new btCapsuleShapeX(d.radius, d.half * 2.f);
    case 2:
        return new btCapsuleShapeZ(d.radius, d.half * 2.f);
    default:
        return new btCapsuleShape(d.radius, d.half * 2.f);
    }
}

void CapsuleCollider::shapeKey(std::vector<float>& out) const {
    out.insert(out.end(), {radius, height, float(direction), center.x, center.y, center.z});
}

Bounds CapsuleCollider::bounds() const {
    const Transform& t = transform();
    CapsuleDims d = capsuleDims(*this, t.lossyScale());
    Vector3 c = t.transformPoint(center);
    // The box of the inner segment, grown by the radius on every side. Lying along x with half 1.5
    // and radius 0.5, the size is (4, 1, 1).
    Vector3 axis = absV(t.rotation() * d.axis) * d.half;
    Vector3 r{d.radius, d.radius, d.radius};
    return Bounds(c, (axis + r) * 2.f);
}

Vector3 CapsuleCollider::closestPoint(Vector3 p) const {
    const Transform& t = transform();
    CapsuleDims d = capsuleDims(*this, t.lossyScale());
    Vector3 c = t.transformPoint(center);
    Vector3 axis = t.rotation() * d.axis;
    // A capsule is every point within the radius of its inner segment, so the rest is the sphere
    // case around the nearest point on that segment.
    Vector3 onAxis = closestOnSegment(c - axis * d.half, c + axis * d.half, p);
    Vector3 off = p - onAxis;
    if (off.sqrMagnitude() <= d.radius * d.radius) return p;
    return onAxis + off.normalized() * d.radius;
}

// ---------------------------------------------------------------- mesh

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(CollisionMesh mesh) {
    mesh_ = std::move(mesh);
    // shapeKey reports only this count, not the vertices, so any other way of changing mesh_ must
    // raise it too.
    ++revision_;
}

void MeshCollider::describe(Operations<MeshCollider>& ops) {
    ops.inherit<Collider>();
    ops.computed("triangles", [](const MeshCollider& m) { return int(m.mesh().triangles.size() / 3); });
}

btCollisionShape* MeshCollider::makeShape(Vector3 scale) const {
    // Without one whole triangle there is no shape, so callers must handle null.
    if (mesh_.triangles.size() < 3) return nullptr;
    return new OwningMeshShape(mesh_, scale);
}

void MeshCollider::shapeKey(std::vector<float>& out) const { out.push_back(float(revision_)); }

Bounds MeshCollider::bounds() const {
    const Transform& t = transform();
    if (mesh_.vertices.empty()) return Bounds(t.position(), {});
    // Starts from a real vertex, so the box does not stretch to take in the world origin. Every
    // vertex is transformed on each call, so the cost grows with the mesh, for closestPoint as
    // well.
    Bounds b(t.transformPoint(mesh_.vertices[0]), {});
    for (const auto& v : mesh_.vertices)
        b.encapsulate(t.transformPoint(v));
    return b;
}

// The box is what explosions need of scenery; the exact surface point is not worth the cost.
Vector3 MeshCollider::closestPoint(Vector3 p) const { return bounds().closestPoint(p); }

} // namespace engine
