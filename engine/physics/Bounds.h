#pragma once
// An axis-aligned box in world space: what a collider covers.
#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents; // half the size

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds fromMinMax(Vector3 lo, Vector3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    bool contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // The point of the box nearest to p (p itself when inside).
    Vector3 closestPoint(Vector3 p) const { return engine::max(min(), engine::min(max(), p)); }
    void encapsulate(Vector3 p) { *this = fromMinMax(engine::min(min(), p), engine::max(max(), p)); }
};

} // namespace engine
