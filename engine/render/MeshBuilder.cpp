/*
 * Adds simple shapes to one growing mesh. Most shapes just work out corners and hand polygons to
 * face(), which cuts them into triangles, turns them outwards and stores them through vertex();
 * smooth cylinder sides call vertex() themselves, and whole meshes go through Mesh::append. The
 * current colour is stamped on vertices as they are added, so color() has to come before the shape
 * it is for. build() returns a copy, and the builder can go on adding parts afterwards.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <vector>

namespace engine {

// Corners are not shared between triangles, so each can carry its own normal. The index is taken
// before the push, while the count still equals the new vertex's slot.
void MeshBuilder::vertex(Vector3 p, Vector3 n) {
    mesh_.indices.push_back(uint32_t(mesh_.positions.size()));
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.colors.push_back(color_);
}

void MeshBuilder::face(std::initializer_list<Vector3> polygon, Vector3 inside) {
    std::vector<Vector3> p(polygon);
    if (p.size() < 3) return;
    Vector3 centroid;
    for (auto& v : p)
        centroid += v;
    centroid /= float(p.size());
    // Fan triangles, each turned outwards on its own, so slightly bent quads stay closed.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        Vector3 a = p[0], b = p[i], c = p[i + 1];
        Vector3 n = cross(b - a, c - a);
        // Drops slivers that have no usable normal, such as those left when two corners meet. Legs
        // of 0.0001 at a right angle give a squared length of 1e-16 and are skipped.
        if (n.sqrMagnitude() < 1e-14f) continue;
        // Swapping two corners reverses the winding, and the normal is negated to match. Callers
        // may list corners either way round, provided inside lies behind the face.
        if (dot(n, centroid - inside) < 0.f) {
            std::swap(b, c);
            n = -n;
        }
        n.normalize();
        vertex(a, n);
        vertex(b, n);
        vertex(c, n);
    }
}

void MeshBuilder::hexahedron(const Vector3 (&c)[8]) {
    Vector3 mid;
    for (auto& v : c)
        mid += v;
    mid /= 8.f;
    // Each list walks round the rim, so neighbours differ in one index bit. In plain order 0, 1,
    // 2, 3 the outline would cross itself and the fan would not cover the face.
    face({c[0], c[2], c[3], c[1]}, mid); // -z
    face({c[5], c[7], c[6], c[4]}, mid); // +z
    face({c[4], c[6], c[2], c[0]}, mid); // -x
    face({c[1], c[3], c[7], c[5]}, mid); // +x
    face({c[2], c[6], c[7], c[3]}, mid); // +y
    face({c[4], c[0], c[1], c[5]}, mid); // -y
}

MeshBuilder& MeshBuilder::box(Vector3 center, Vector3 size, Quaternion rotation) {
    return taperedBox(center, size, {0, 0}, 0.f, rotation);
}

MeshBuilder& MeshBuilder::taperedBox(Vector3 center, Vector3 size, Vector2 topInset, float topShift,
                                     Quaternion rotation) {
    Vector3 h = size * 0.5f;
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        bool px = i & 1, py = i & 2, pz = i & 4;
        Vector3 p(px ? h.x : -h.x, py ? h.y : -h.y, pz ? h.z : -h.z);
        // The inset applies to each side: a width of 2 with an inset of 0.3 leaves top corners at
        // -0.7 and 0.7. This happens before the rotation, so inset and shift follow the box's own
        // axes.
        if (py) {
            p.x += px ? -topInset.x : topInset.x;
            p.z += (pz ? -topInset.y : topInset.y) + topShift;
        }
        c[i] = rotation * p + center;
    }
    hexahedron(c);
    return *this;
}

MeshBuilder& MeshBuilder::wedge(Vector3 center, Vector3 size, Quaternion rotation) {
    Vector3 h = size * 0.5f;
    auto at = [&](float x, float y, float z) { return rotation * Vector3(x, y, z) + center; };
    Vector3 b0 = at(-h.x, -h.y, -h.z), b1 = at(h.x, -h.y, -h.z), b2 = at(-h.x, -h.y, h.z),
            b3 = at(h.x, -h.y, h.z);
    Vector3 t0 = at(-h.x, h.y, -h.z), t1 = at(h.x, h.y, -h.z);
    // The mean of the six corners lies inside the solid, as face() needs.
    Vector3 mid = (b0 + b1 + b2 + b3 + t0 + t1) / 6.f;
    face({b0, b1, b3, b2}, mid);
    face({b0, t0, t1, b1}, mid);
    face({t0, b2, b3, t1}, mid);
    face({b0, b2, t0}, mid);
    face({b1, t1, b3}, mid);
    return *this;
}

namespace {
void basis(Vector3 axis, Vector3& u, Vector3& v) {
    // Any reference not parallel to the axis will do. An upright axis crossed with up would give
    // zero, so steep axes use right instead.
    Vector3 ref = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
    u = cross(axis, ref).normalized();
    v = cross(axis, u).normalized();
}
} // namespace

MeshBuilder& MeshBuilder::cylinder(Vector3 center, Vector3 axis, float radius, float length, int sides,
                                   bool smoothSides) {
    if (sides < 3) sides = 3;
    axis = axis.normalized();
    Vector3 u, v;
    basis(axis, u, v);
    Vector3 a = center - axis * (length * 0.5f), b = center + axis * (length * 0.5f);
    // One extra direction closes the ring, so side i can read i + 1 without wrapping.
    std::vector<Vector3> dirs(size_t(sides) + 1);
    for (int i = 0; i <= sides; ++i) {
        float t = 2.f * kPi * float(i) / float(sides);
        dirs[size_t(i)] = u * std::cos(t) + v * std::sin(t);
    }
    for (int i = 0; i < sides; ++i) {
        Vector3 d0 = dirs[size_t(i)], d1 = dirs[size_t(i) + 1];
        Vector3 p0 = a + d0 * radius, p1 = a + d1 * radius, q0 = b + d0 * radius, q1 = b + d1 * radius;
        if (smoothSides) {
            Vector3 n = cross(p1 - p0, q0 - p0);
            // One test serves both triangles of the side, as they are listed in the same turning
            // sense. The normals are the radial directions, so neighbouring sides shade as one
            // curve.
            bool flip = dot(n, d0 + d1) < 0.f;
            auto tri = [&](Vector3 x, Vector3 nx, Vector3 y, Vector3 ny, Vector3 z, Vector3 nz) {
                vertex(x, nx);
                if (flip) {
                    vertex(z, nz);
                    vertex(y, ny);
                } else {
                    vertex(y, ny);
                    vertex(z, nz);
                }
            };
            tri(p0, d0, p1, d1, q0, d0);
            tri(q0, d0, p1, d1, q1, d1);
        } else {
            face({p0, p1, q1, q0}, center);
        }
        face({a, a + d0 * radius, a + d1 * radius}, center);
        face({b, b + d1 * radius, b + d0 * radius}, center);
    }
    return *this;
}

MeshBuilder& MeshBuilder::cone(Vector3 base, Vector3 tip, float radius, int sides) {
    if (sides < 3) sides = 3;
    Vector3 axis = (tip - base).normalized();
    Vector3 u, v;
    basis(axis, u, v);
    // A quarter of the way up the axis is inside the cone, behind both the base and the slanted
    // sides.
    Vector3 inside = base + (tip - base) * 0.25f;
    for (int i = 0; i < sides; ++i) {
        float t0 = 2.f * kPi * float(i) / float(sides), t1 = 2.f * kPi * float(i + 1) / float(sides);
        Vector3 p0 = base + (u * std::cos(t0) + v * std::sin(t0)) * radius;
        Vector3 p1 = base + (u * std::cos(t1) + v * std::sin(t1)) * radius;
        face({p0, p1, tip}, inside);
        face({base, p1, p0}, inside);
    }
    return *this;
}

MeshBuilder& MeshBuilder::rock(Vector3 center, Vector3 size, unsigned seed) {
    // A small LCG keeps the rock the same for the same seed, independent of the game's random.
    unsigned s = seed * 2654435761u + 12345u;
    auto next = [&] {
        s = s * 1664525u + 1013904223u;
        // Uses 16 middle bits, giving 0 to 1 with both ends included.
        return float((s >> 8) & 0xFFFF) / 65535.f;
    };
    Vector3 h = size * 0.5f;
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        float sx = (i & 1) ? 1.f : -1.f, sy = (i & 2) ? 1.f : -1.f, sz = (i & 4) ? 1.f : -1.f;
        // No factor exceeds 1, so corners stay within size. Top corners are drawn in further: a
        // pull of 0.8 and a top of 0.75 leave 0.6 of the half width. Adding or reordering next()
        // calls changes the rock each seed gives.
        float pull = 0.55f + 0.45f * next();
        float top = sy > 0 ? 0.6f + 0.4f * next() : 1.f;
        c[i] =
            center + Vector3(sx * h.x * pull * top, sy * h.y * (0.7f + 0.3f * next()), sz * h.z * pull * top);
    }
    hexahedron(c);
    return *this;
}

MeshBuilder& MeshBuilder::quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    Vector3 n = cross(b - a, c - a).normalized();
    Vector3 mid = (a + b + c + d) / 4.f;
    // A point one unit behind the quad serves as its inside, so here, unlike in the solids, the
    // corner order decides the front.
    face({a, b, c, d}, mid - n);
    return *this;
}

MeshBuilder& MeshBuilder::triangle(Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = cross(b - a, c - a).normalized();
    face({a, b, c}, (a + b + c) / 3.f - n);
    return *this;
}

MeshBuilder& MeshBuilder::mesh(const Mesh& m, Vector3 position, Quaternion rotation, Vector3 scale) {
    Mesh part = m;
    // Without a full set of colours the part takes the current one; append would otherwise fill in
    // white.
    if (part.colors.size() != part.positions.size()) part.colors.assign(part.positions.size(), color_);
    mesh_.append(part, position, rotation, scale);
    return *this;
}

Mesh MeshBuilder::build(std::string name) const {
    Mesh m = mesh_;
    m.name = std::move(name);
    m.uv.clear();
    // vertex() does not touch the bounds, so they are worked out here.
    m.recalculateBounds();
    m.markChanged();
    return m;
}

} // namespace engine
