// Overlap tests of trigger pairs made of boxes and spheres (see detail/TriggerOverlap.h).
#include "engine/physics/detail/TriggerOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// Finds which parts of two paired objects overlap, giving yes or no answers instead of contact
// points. The near callback makes a TriggerPair only after triggerTestable has accepted both
// objects, and the casts in shapesOverlap rest on that check. Each pair lists itself in a registry
// shared with the others while it lives. On update it refills its hits: a box check first, then
// testParts runs shapesOverlap on the parts of both sides and records their indices.
bool testable(const btCollisionShape& s) {
    int t = s.getShapeType();
    return t == BOX_SHAPE_PROXYTYPE || t == SPHERE_SHAPE_PROXYTYPE;
}

// Separating-axis test of two oriented boxes: the three face axes of each and the nine edge
// crossings. The small slack keeps nearly parallel edges from giving a zero axis a verdict.
bool boxesOverlap(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
    const btVector3 ha = a.getHalfExtentsWithMargin();
    const btVector3 hb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ma = ta.getBasis();
    const btMatrix3x3& mb = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btScalar r[3][3], ar[3][3], t[3];
    constexpr btScalar kSlack = btScalar(1e-6);
    for (int i = 0; i < 3; ++i) {
        const btVector3 ai = ma.getColumn(i);
        for (int j = 0; j < 3; ++j) {
            // Column j of r is b's axis j seen in a's frame, and t is the offset between centres
            // in that frame, so the tests below need no world vectors.
            r[i][j] = ai.dot(mb.getColumn(j));
            ar[i][j] = std::fabs(r[i][j]) + kSlack;
        }
        t[i] = ai.dot(d);
    }
    // Two aligned boxes of half extent 0.5 whose centres lie 1.2 apart along x part here, as 1.2
    // exceeds 0.5 + 0.5. Boxes that just touch count as overlapping.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2]) return false;
    for (int j = 0; j < 3; ++j) {
        btScalar tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The crossed axis is not normalised: its length scales the reaches and the offset
            // alike, so the comparison still holds.
            btScalar ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
            btScalar rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
            btScalar tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool sphereBoxOverlap(const btSphereShape& s, const btTransform& ts, const btBoxShape& b,
                      const btTransform& tb) {
    const btVector3 h = b.getHalfExtentsWithMargin();
    // The transpose undoes the rotation only while the basis carries no scale.
    const btVector3 local = tb.getBasis().transpose() * (ts.getOrigin() - tb.getOrigin());
    // A centre inside the box is its own nearest point, so the distance is zero and the shapes
    // overlap. With half extents 1, a centre at (3, 0, 0) gives (1, 0, 0), and a radius of 2 just
    // reaches it.
    btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                      std::clamp(local.z(), -h.z(), h.z()));
    btScalar radius = s.getRadius();
    return (local - nearest).length2() <= radius * radius;
}

} // namespace

// Whatever is not a box is taken for a sphere, so callers must pass only these two kinds. In the
// mixed cases the sphere goes first, whichever side it came from.
bool shapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb) {
    const bool aBox = a.getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool bBox = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (aBox && bBox)
        return boxesOverlap(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b), tb);
    if (aBox)
        return sphereBoxOverlap(static_cast<const btSphereShape&>(b), tb, static_cast<const btBoxShape&>(a),
                                ta);
    if (bBox)
        return sphereBoxOverlap(static_cast<const btSphereShape&>(a), ta, static_cast<const btBoxShape&>(b),
                                tb);
    btScalar reach =
        static_cast<const btSphereShape&>(a).getRadius() + static_cast<const btSphereShape&>(b).getRadius();
    return (ta.getOrigin() - tb.getOrigin()).length2() <= reach * reach;
}

// A compound inside a compound is refused, since only direct children are looked at. An empty
// compound passes and simply never yields a hit.
bool triggerTestable(const btCollisionObject& o) {
    const btCollisionShape* s = o.getCollisionShape();
    if (!s) return false;
    if (!s->isCompound()) return testable(*s);
    auto* c = static_cast<const btCompoundShape*>(s);
    for (int i = 0; i < c->getNumChildShapes(); ++i)
        if (!testable(*c->getChildShape(i))) return false;
    return true;
}

// The slot is read before the push, so it equals the index this pair is about to take.
TriggerPair::TriggerPair(const btCollisionAlgorithmConstructionInfo& ci, Registry& registry,
                         const btCollisionObject* o0, const btCollisionObject* o1)
    : btCollisionAlgorithm(ci), body0(o0), body1(o1), registry_(&registry), slot_(registry.size()) {
    registry.push_back(this);
}

// The last pair moves into the freed slot and learns its new index, so removal needs no search but
// does not keep the order. Of slots 0, 1 and 2, ending 0 puts the pair from 2 at 0. The registry
// must outlive its pairs.
TriggerPair::~TriggerPair() {
    Registry& r = *registry_;
    r[slot_] = r.back();
    r[slot_]->slot_ = slot_;
    r.pop_back();
}

void TriggerPair::update() {
    // Cleared before the early return, so a pair that has moved apart keeps no hits from its last
    // update.
    hits.clear();
    // A pair stays in Bullet's cache while the loose tree boxes meet; apart, the objects' own
    // boxes (brought up to date for the step, and a little larger than the shapes) settle it.
    const btBroadphaseProxy* h0 = body0->getBroadphaseHandle();
    const btBroadphaseProxy* h1 = body1->getBroadphaseHandle();
    if (h0 && h1 && !TestAabbAgainstAabb2(h0->m_aabbMin, h0->m_aabbMax, h1->m_aabbMin, h1->m_aabbMax)) return;
    testParts();
}

void TriggerPair::testParts() {
    const btCollisionShape* s0 = body0->getCollisionShape();
    const btCollisionShape* s1 = body1->getCollisionShape();
    const btTransform& t0 = body0->getWorldTransform();
    const btTransform& t1 = body1->getWorldTransform();
    // Each side as its parts: a compound's children at their world poses, or the one shape.
    auto parts = [](const btCollisionShape* s, const btTransform& t, auto&& fn) {
        if (!s->isCompound()) {
            fn(*s, t, -1);
            return;
        }
        auto* c = static_cast<const btCompoundShape*>(s);
        for (int i = 0; i < c->getNumChildShapes(); ++i)
            fn(*c->getChildShape(i), t * c->getChildTransform(i), i);
    };
    // The first index of a hit belongs to body0 and the second to body1, with -1 for a side that
    // is a single shape. A compound whose children 0 and 2 touch a lone sphere gives (0, -1) and
    // (2, -1).
    parts(s0, t0, [&](const btCollisionShape& a, const btTransform& ta, int i) {
        parts(s1, t1, [&](const btCollisionShape& b, const btTransform& tb, int j) {
            if (shapesOverlap(a, ta, b, tb)) hits.emplace_back(i, j);
        });
    });
}

} // namespace engine::physics_detail
