// Ray casts and sphere overlaps against the colliders of the loaded scenes.
#include "engine/physics/detail/WorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <optional>

namespace engine {

using namespace physics_detail;

bool PhysicsWorld::Impl::queryAccepts(const Collider* c, int mask, QueryTriggerInteraction triggers) const {
    if (!c || !c->slot().world) return false;
    if (c->isTrigger && triggers == QueryTriggerInteraction::Ignore) return false;
    return (mask & (1 << (c->gameObject().layer() & 31))) != 0;
}

// ---------------------------------------------------------------- queries

namespace {

// Whether anything behind a broadphase proxy sits on the mask's layers: queries skip the shape
// tests of the rest, so a gun looking for one layer does not test the whole road around it.
bool onMask(const Proxy& p, int mask) { return (QueryIndex::layersOf(p) & uint32_t(mask)) != 0; }

// Exact ray tests for boxes and spheres: Bullet's general convex cast misses large boxes (a road
// 2000 units long) for slanted rays. Returns false when the shape is not one of these.
bool rayShape(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
              const btVector3& to, bool& hit, btScalar& fraction, btVector3& normal) {
    hit = false;
    int type = shape->getShapeType();
    if (type == BOX_SHAPE_PROXYTYPE) {
        btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        btTransform inv = pose.inverse();
        btVector3 a = inv * from, d = inv * to - a;
        btScalar tIn = 0, tOut = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (a[i] < -half[i] || a[i] > half[i]) return true;
                continue;
            }
            btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
            btScalar s = -1;
            if (t0 > t1) std::swap(t0, t1), s = 1;
            if (t0 > tIn) tIn = t0, axis = i, sign = s;
            tOut = std::min(tOut, t1);
            if (tIn > tOut) return true;
        }
        if (axis < 0) return true; // starts inside: a ray does not see the box it starts in
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        hit = true;
        fraction = tIn;
        normal = pose.getBasis() * n;
        return true;
    }
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        btVector3 c = pose.getOrigin(), d = to - from, m = from - c;
        btScalar A = d.dot(d), B = m.dot(d), C = m.dot(m) - r * r;
        if (C <= 0 || A < 1e-12f) return true;
        btScalar disc = B * B - A * C;
        if (disc < 0 || B > 0) return true;
        btScalar t = (-B - std::sqrt(disc)) / A;
        if (t < 0 || t > 1) return true;
        hit = true;
        fraction = t;
        normal = (from + d * t - c).normalized();
        return true;
    }
    return false;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl& w;
    int mask;
    QueryTriggerInteraction triggers;
    const Rigidbody* skip = nullptr;
    bool all = false;
    btVector3 from, to;
    mutable std::vector<RaycastHit> hits; // every hit, where all are asked for
    mutable RaycastHit nearest;           // else the nearest so far, while `got`
    mutable bool got = false;
    mutable btScalar best = 1;

    RayCallback(const PhysicsWorld::Impl& world, int m, QueryTriggerInteraction t, btVector3 f, btVector3 e)
        : w(world), mask(m), triggers(t), from(f), to(e) {}

    void record(Collider* c, btScalar fraction, const btVector3& n) const {
        if (!all && got && !(fraction < best)) return;
        RaycastHit h;
        h.point = ev(from.lerp(to, fraction));
        h.normal = ev(n.normalized());
        h.distance = float((to - from).length() * fraction);
        h.collider = c;
        if (all) {
            hits.push_back(h);
            return;
        }
        best = fraction;
        nearest = h;
        got = true;
    }

    // Boxes and spheres are tested here exactly; everything else goes to Bullet.
    bool handledHere(const btCollisionObject* o) const {
        const btCollisionShape* s = o->getCollisionShape();
        const btTransform& pose = o->getWorldTransform();
        bool hit;
        btScalar f;
        btVector3 n;
        if (!s->isCompound()) {
            if (!rayShape(s, pose, from, to, hit, f, n)) return false;
            Collider* c = static_cast<Collider*>(s->getUserPointer());
            if (hit && w.queryAccepts(c, mask, triggers)) record(c, f, n);
            return true;
        }
        auto* comp = static_cast<const btCompoundShape*>(s);
        for (int i = 0; i < comp->getNumChildShapes(); ++i) {
            int type = comp->getChildShape(i)->getShapeType();
            if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return false;
        }
        for (int i = 0; i < comp->getNumChildShapes(); ++i) {
            const btCollisionShape* child = comp->getChildShape(i);
            rayShape(child, pose * comp->getChildTransform(i), from, to, hit, f, n);
            Collider* c = static_cast<Collider*>(child->getUserPointer());
            if (hit && w.queryAccepts(c, mask, triggers)) record(c, f, n);
        }
        return true;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Proxy* p = proxyOf(o);
        if (!p) return false;
        if (p->kind == Proxy::Trigger && triggers == QueryTriggerInteraction::Ignore) return false;
        if (skip && p->body == skip) return false;
        if (!onMask(*p, mask)) return false;
        return !handledHere(o);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = resolveCollider(r.m_collisionObject, index);
        if (!w.queryAccepts(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        record(c, r.m_hitFraction, n);
        if (all) return m_closestHitFraction;
        m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl& w;
    const btCollisionObject* probe;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*>& found;

    OverlapCallback(const PhysicsWorld::Impl& world, const btCollisionObject* p, int m,
                    QueryTriggerInteraction t, std::vector<Collider*>& into)
        : w(world), probe(p), mask(m), triggers(t), found(into) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Proxy* p = proxyOf(o);
        if (!p || o == probe) return false;
        if (p->kind == Proxy::Trigger && triggers == QueryTriggerInteraction::Ignore) return false;
        return onMask(*p, mask);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0.f) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        add(resolveCollider(other, probeFirst ? i1 : i0));
        return 0;
    }

    void add(Collider* c) {
        if (w.queryAccepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
    }
};

// A road run holds a few dozen objects, and its road-long boxes and triggers put nearly every
// branch of Bullet's tree across every ray: walking the objects themselves is cheaper then. Each
// object's box in the tree is tested as the tree's walk would, so the same objects are tried.
constexpr int kWalkLimit = 256;

[[gnu::always_inline]] inline bool segmentMeetsBox(const btVector3& from, const btVector3& inv,
                                                   const btVector3& lo, const btVector3& hi) {
    btScalar t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        btScalar a = (lo[i] - from[i]) * inv[i], b = (hi[i] - from[i]) * inv[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// The ray's own box, widened well past any rounding of the exact test above: a tree box outside
// it is one the ray surely misses, told by a few compares instead of the slab test.
struct RayBounds {
    btScalar lo[3], hi[3];

    RayBounds(const btVector3& from, const btVector3& to) {
        btScalar reach = 0;
        for (int i = 0; i < 3; ++i)
            reach = std::max({reach, std::fabs(from[i]), std::fabs(to[i])});
        const btScalar pad = 1 + reach * btScalar(1e-4);
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(from[i], to[i]) - pad;
            hi[i] = std::max(from[i], to[i]) + pad;
        }
    }
    // Along the road, where most boxes part from a ray, then across it; then up.
    bool apart(const QueryIndex::Reach& r) const {
        return r.zhi < lo[2] || r.zlo > hi[2] || r.xhi < lo[0] || r.xlo > hi[0];
    }
    bool apartUp(const btDbvtVolume& v) const { return v.Maxs().y() < lo[1] || v.Mins().y() > hi[1]; }
};

void castRay(PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, RayCallback& cb) {
    const btCollisionWorld& world = w.world;
    if (world.getNumCollisionObjects() > kWalkLimit) {
        world.rayTest(from, to, cb);
        return;
    }
    // The slab test's inverse direction, worked out for the first box the quick tests leave: an
    // enemy's sight line or a round's step often meets none.
    btVector3 inv(0, 0, 0);
    bool haveInv = false;
    auto inverse = [](btScalar x) { return x != 0 ? 1 / x : btScalar(BT_LARGE_FLOAT); };
    const RayBounds bounds(from, to);
    // A little wider than the tree's box, so a ray grazing it is never left out.
    const btVector3 slack(1e-4f, 1e-4f, 1e-4f);
    // The rejections that need no shape come first, cheapest first: objects off the mask's layers
    // and triggers where ignored left out of the walk, then along and across the road, the
    // skipped body, up.
    QueryIndex& index = w.queryIndex.refresh(world, w.broadphase);
    const QueryIndex::Reach* reach = index.reach();
    index.walk(cb.mask, cb.triggers == QueryTriggerInteraction::Ignore, [&](size_t i) {
        if (bounds.apart(reach[i])) return true;
        const QueryIndex::Entry& e = index[i];
        if ((cb.skip && e.body == cb.skip) || bounds.apartUp(e.box)) return true;
        if (!haveInv) {
            const btVector3 d = to - from;
            inv.setValue(inverse(d.x()), inverse(d.y()), inverse(d.z()));
            haveInv = true;
        }
        if (!segmentMeetsBox(from, inv, e.box.Mins() - slack, e.box.Maxs() + slack)) return true;
        if (cb.m_closestHitFraction == 0) return false;
        btCollisionObject* o = e.object;
        if (!cb.handledHere(o)) {
            // The same unturned poses Bullet makes from the identity quaternion, without working it
            // out; set up only here, as nearly every shape a ray meets is tested above.
            const btTransform fromPose(btMatrix3x3::getIdentity(), from),
                toPose(btMatrix3x3::getIdentity(), to);
            btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(),
                                            o->getWorldTransform(), cb);
        }
        return true;
    });
}

// Tests one object against the sphere of an overlap query: boxes and spheres (alone or as a body's
// parts) exactly here, anything else through Bullet's contact test of that one object.
struct SphereTester : btBroadphaseAabbCallback {
    OverlapCallback& cb;
    btSphereShape& sphere;
    const btTransform& pose;
    btCollisionWorld& world;
    // Within this square distance of the sphere's centre a shape's centre is surely inside it.
    const btScalar holdsWithin;
    // The sphere as an object of its own, which Bullet's contact test needs: made for the first
    // shape that goes to Bullet, as nearly every query meets only boxes and spheres.
    std::optional<btCollisionObject> probe;
    SphereTester(OverlapCallback& c, btSphereShape& s, const btTransform& p, btCollisionWorld& w)
        : cb(c), sphere(s), pose(p), world(w), holdsWithin(s.getRadius() * s.getRadius() * btScalar(0.99)) {}

    btCollisionObject& probeObject() {
        if (!probe) {
            probe.emplace();
            probe->setCollisionShape(&sphere);
            probe->setWorldTransform(pose);
            cb.probe = &*probe;
        }
        return *probe;
    }

    // For Bullet's tree, past the walk limit.
    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            test(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    // A box or sphere whose centre lies well inside the query's sphere surely overlaps it: the
    // sphere holds a point of the shape. An eye's sphere is wide and the car it looks for sits
    // in the middle of it, so most tests end here, without turning the query into the shape's
    // frame. The margin is far wider than the rounding of the exact test, so its verdict stands.
    bool holdsCentre(const btVector3& centre) const {
        return (centre - pose.getOrigin()).length2() <= holdsWithin;
    }

    void test(btCollisionObject* o) {
        if (!triggerTestable(*o)) {
            world.contactPairTest(&probeObject(), o, cb);
            return;
        }
        const btTransform& probePose = pose;
        const btTransform& at = o->getWorldTransform();
        const btCollisionShape* s = o->getCollisionShape();
        if (!s->isCompound()) {
            if (holdsCentre(at.getOrigin()) || shapesOverlap(sphere, probePose, *s, at))
                cb.add(resolveCollider(o, -1));
            return;
        }
        auto* c = static_cast<const btCompoundShape*>(s);
        for (int i = 0; i < c->getNumChildShapes(); ++i) {
            const btTransform& part = c->getChildTransform(i);
            if (holdsCentre(at(part.getOrigin())) ||
                shapesOverlap(sphere, probePose, *c->getChildShape(i), at * part))
                cb.add(resolveCollider(o, i));
        }
    }
};

// Every object whose tree box meets the query's box, as the tree's own walk would find them
// (touching counts), each told to the tester.
void walkBoxes(PhysicsWorld::Impl& w, const btVector3& lo, const btVector3& hi, OverlapCallback& cb,
               SphereTester& tester) {
    QueryIndex& index = w.queryIndex.refresh(w.world, w.broadphase);
    const QueryIndex::Reach* reach = index.reach();
    index.walk(cb.mask, cb.triggers == QueryTriggerInteraction::Ignore, [&](size_t i) {
        const QueryIndex::Reach& r = reach[i];
        if (!(r.zlo <= hi.z() && r.zhi >= lo.z() && r.xlo <= hi.x() && r.xhi >= lo.x())) return true;
        const QueryIndex::Entry& e = index[i];
        if (!(e.box.Mins().y() <= hi.y() && e.box.Maxs().y() >= lo.y())) return true;
        tester.test(e.object);
        return true;
    });
}

} // namespace

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) const {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.f)) return false;
    flush();
    btVector3 from = bt(origin), to = bt(origin + dir * std::min(maxDistance, kMaxRay));
    RayCallback cb(*impl_, layerMask, triggers, from, to);
    castRay(*impl_, from, to, cb);
    if (!cb.got) return false;
    hit = cb.nearest;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) const {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.f)) return {};
    flush();
    btVector3 from = bt(origin), to = bt(origin + dir * std::min(maxDistance, kMaxRay));
    RayCallback cb(*impl_, layerMask, triggers, from, to);
    cb.all = true;
    castRay(*impl_, from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool PhysicsWorld::castWheelRay(Vector3 fromP, Vector3 toP, const Rigidbody* self, int layerMask,
                                RaycastHit& hit) const {
    btVector3 from = bt(fromP), to = bt(toP);
    RayCallback cb(*impl_, layerMask, QueryTriggerInteraction::Ignore, from, to);
    cb.skip = self;
    castRay(*impl_, from, to, cb);
    if (!cb.got) return false;
    hit = cb.nearest;
    return true;
}

bool PhysicsWorld::queryReach(int layerMask, QueryTriggerInteraction triggers, Bounds& reach) const {
    flush();
    QueryIndex& index = impl_->queryIndex.refresh(impl_->world, impl_->broadphase);
    bool any = false;
    btVector3 lo, hi;
    index.walk(layerMask, triggers == QueryTriggerInteraction::Ignore, [&](size_t i) {
        const btDbvtVolume& box = index[i].box;
        if (any) {
            lo.setMin(box.Mins());
            hi.setMax(box.Maxs());
        } else {
            lo = box.Mins();
            hi = box.Maxs();
            any = true;
        }
        return true;
    });
    if (any) reach = Bounds::fromMinMax(ev(lo), ev(hi));
    return any;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) const {
    std::vector<Collider*> found;
    overlapSphere(center, radius, found, layerMask, triggers);
    return found;
}

size_t PhysicsWorld::overlapSphere(Vector3 center, float radius, std::vector<Collider*>& found, int layerMask,
                                   QueryTriggerInteraction triggers) const {
    found.clear();
    if (!(radius > 0.f)) return 0;
    flush();
    btSphereShape sphere(radius);
    const btTransform pose(btMatrix3x3::getIdentity(), bt(center));
    OverlapCallback cb(*impl_, nullptr, layerMask, triggers, found);
    SphereTester tester(cb, sphere, pose, impl_->world);
    // The sphere's box as Bullet works it out, its margin on every side of the centre.
    const btScalar margin = sphere.getMargin();
    const btVector3 extent(margin, margin, margin);
    const btVector3 lo = pose.getOrigin() - extent, hi = pose.getOrigin() + extent;
    if (impl_->world.getNumCollisionObjects() > kWalkLimit)
        impl_->broadphase.aabbTest(lo, hi, tester);
    else
        walkBoxes(*impl_, lo, hi, cb, tester);
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->slot().serial < b->slot().serial; });
    return found.size();
}

} // namespace engine
