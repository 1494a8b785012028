#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cassert>
#include <new>
#include <typeinfo>

namespace engine {

using namespace physics_detail;

namespace physics_detail {

btTransform colliderPose(const Collider& c, Vector3 scale) {
    const Transform& t = c.transform();
    Quaternion r = t.rotation();
    Vector3 p = t.position() + r * engine::scale(c.shapeCenter(), scale);
    return pose(p, r);
}

btTransform bodyFrame(const Rigidbody& b) {
    const Transform& t = b.transform();
    Quaternion r = t.rotation();
    return pose(t.position() + r * b.centerOfMass(), r);
}

// An object's box as the step left it. Bullet boxes every awake object before it tests pairs, and
// the game reboxes scenery it moves; a dynamic body that fell asleep keeps the box from before its
// last move, so its box is taken anew. Both are a little larger than the shapes.
static void boxOf(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
    if (const btBroadphaseProxy* h = o.getBroadphaseHandle(); h && (o.isActive() || o.isStaticObject())) {
        lo = h->m_aabbMin;
        hi = h->m_aabbMax;
        return;
    }
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= slack;
    hi += slack;
}

bool idleCompoundPair(const btBroadphasePair& pair, const btCollisionObject& o0,
                      const btCollisionObject& o1) {
    if (!o0.getCollisionShape()->isCompound() || !o1.getCollisionShape()->isCompound() || !pair.m_algorithm)
        return false;
    // Made for two compounds; a body that changes its shape leaves the world and its pairs end.
    assert(typeid(*pair.m_algorithm) == typeid(btCompoundCompoundCollisionAlgorithm));
    btVector3 lo0, hi0, lo1, hi1;
    boxOf(o0, lo0, hi0);
    boxOf(o1, lo1, hi1);
    if (TestAabbAgainstAabb2(lo0, hi0, lo1, hi1)) return false;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    return manifolds.size() == 0;
}

Collider* resolveCollider(const btCollisionObject* o, int index) {
    const btCollisionShape* s = o->getCollisionShape();
    if (!s) return nullptr;
    if (s->isCompound()) {
        auto* c = static_cast<const btCompoundShape*>(s);
        if (index < 0 || index >= c->getNumChildShapes()) return nullptr;
        return static_cast<Collider*>(c->getChildShape(index)->getUserPointer());
    }
    return static_cast<Collider*>(s->getUserPointer());
}

} // namespace physics_detail

// ---------------------------------------------------------------- filtering

PhysicsWorld::Impl::Impl() {
    world.setGravity(bt(gravity));
    world.setForceUpdateAllAabbs(false); // scenery updates its box when it is moved
    // Everything on the road moves forward every step: a moving box is kept half its size ahead
    // of where it goes, so the tree is redone every few steps instead of every one. Pairs come a
    // little early; the shape tests decide every contact and report.
    broadphase.m_prediction = 1.f;
    filter.layerIgnore = &layerIgnore;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&Impl::nearCallback);
}

bool PhysicsWorld::Impl::collidersAllowed(const Collider& a, const Collider& b) const {
    int la = a.gameObject().layer() & 31, lb = b.gameObject().layer() & 31;
    if (layerIgnore[la] & (1u << lb)) return false;
    return ignorePairs.empty() || !ignorePairs.count(pairKey(a, b));
}

bool PhysicsWorld::Impl::objectsAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
    const Proxy* p0 = proxyOf(o0);
    const Proxy* p1 = proxyOf(o1);
    if (!p0 || !p1) return true;
    // Each side's layers are brought up to date before the step; only pairs of colliders told to
    // ignore each other need the colliders themselves.
    if (ignorePairs.empty()) {
        assert(layersMeet(p0->layers, p1->layers, layerIgnore) == collidersMeet(*p0, *p1));
        return layersMeet(p0->layers, p1->layers, layerIgnore);
    }
    return collidersMeet(*p0, *p1);
}

bool PhysicsWorld::Impl::collidersMeet(const Proxy& p0, const Proxy& p1) const {
    auto each = [](const Proxy* p, auto&& fn) {
        if (p->kind == Proxy::Body) {
            for (Collider* c : p->body->slot().attached)
                if (!c->isTrigger && fn(c)) return true;
            return false;
        }
        return fn(p->collider);
    };
    return each(
        &p0, [&](Collider* a) { return each(&p1, [&](Collider* b) { return collidersAllowed(*a, *b); }); });
}

bool PhysicsWorld::Impl::wantsTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1) {
    const Proxy* p0 = proxyOf(o0);
    const Proxy* p1 = proxyOf(o1);
    if (!p0 || !p1 || (p0->kind != Proxy::Trigger && p1->kind != Proxy::Trigger)) return false;
    return triggerTestable(*o0) && triggerTestable(*o1);
}

TriggerPair* PhysicsWorld::Impl::triggerPairOf(const btBroadphasePair& pair) {
    if (!pair.m_algorithm || typeid(*pair.m_algorithm) != typeid(TriggerPair)) return nullptr;
    // A pair keeps its sides' kinds and shapes for life (changing them rebuilds the object), so
    // it still wants what it was given when it was made.
    assert(wantsTriggerPair(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                            static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)));
    return static_cast<TriggerPair*>(pair.m_algorithm);
}

void PhysicsWorld::Impl::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                                      const btDispatcherInfo& info) {
    auto& disp = static_cast<Dispatcher&>(d);
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    PhysicsWorld::Impl* impl = disp.impl;
    if (!impl) {
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
        return;
    }
    // Only a pair with a trigger on one side can hold an overlap test.
    const Proxy* p0 = proxyOf(o0);
    const Proxy* p1 = proxyOf(o1);
    const bool triggerSide = p0 && p1 && (p0->kind == Proxy::Trigger || p1->kind == Proxy::Trigger);
    TriggerPair* t = triggerSide ? triggerPairOf(pair) : nullptr;
    if (!impl->objectsAllowed(o0, o1)) {
        // Newly ignored: forget the contacts so they stop pushing.
        if (t) {
            t->hits.clear();
        } else if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                manifolds[i]->clearManifold();
        }
        return;
    }
    if (triggerSide && !pair.m_algorithm && wantsTriggerPair(o0, o1)) {
        void* mem = d.allocateCollisionAlgorithm(sizeof(TriggerPair));
        btCollisionAlgorithmConstructionInfo ci(&d, 0);
        pair.m_algorithm = t = new (mem) TriggerPair(ci, impl->triggerPairs, o0, o1);
    }
    if (t) {
        if (d.needsCollision(o0, o1)) t->update();
        return;
    }
    if (idleCompoundPair(pair, *o0, *o1)) return;
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    impl_->dispatcher.impl = impl_.get();
}

PhysicsWorld::~PhysicsWorld() {
    auto& m = *impl_;
    for (Collider* c : m.colliders) {
        auto& s = c->slot();
        m.dropStandalone(s);
        s.world = nullptr;
        s.body = nullptr;
        s.partShape = nullptr;
    }
    for (Rigidbody* rb : m.bodies) {
        auto& s = rb->slot();
        m.removeBodyFromWorld(s);
        m.freePartShapes(s);
        delete s.body;
        delete s.motion;
        s.body = nullptr;
        s.motion = nullptr;
        s.world = nullptr;
        s.attached.clear();
    }
}

void PhysicsWorld::physicsStep(float dt) {
    auto& m = *impl_;
    if (dt <= 0.f) return;
    m.syncFromGame();
    m.flush();
    m.repairFreedLayers();
    m.placeRidingTriggers();
    for (Rigidbody* rb : m.bodies) {
        auto& s = rb->slot();
        if (s.body) s.preStepVelocity = s.body->isActive() ? ev(s.body->getLinearVelocity()) : Vector3{};
    }
    m.world.stepSimulation(dt, 0, dt);
    m.writeBack();
    m.gather();
    m.deliverAll();
}

void PhysicsWorld::afterUpdate() {
    World* w = World::currentOrNull();
    if (!w) return;
    const TimeState& t = w->time();
    float alpha = t.fixedDeltaTime > 0 ? clamp01(float((t.time - t.fixedTime) / t.fixedDeltaTime)) : 1.f;
    for (Rigidbody* rb : impl_->bodies) {
        auto& s = rb->slot();
        if (!rb->interpolate() || !s.hasPrev || rb->isKinematic() || !s.body) continue;
        // Moved by the game since the step: its placement wins.
        if (rb->transform().version() != s.version) continue;
        rb->transform().setPositionAndRotation(lerpUnclamped(s.prevPos, s.curPos, alpha),
                                               slerp(s.prevRot, s.curRot, alpha));
        s.version = rb->transform().version();
    }
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(Vector3 g) {
    auto& m = *impl_;
    m.gravity = g;
    m.world.setGravity(bt(g));
    for (Rigidbody* rb : m.bodies)
        if (rb->slot().body) {
            m.applyBodySettings(*rb);
            rb->slot().body->activate(true);
        }
}

void PhysicsWorld::flush() const { impl_->flush(); }
btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() const { return &impl_->world; }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::add(Collider& c) {
    auto& m = *impl_;
    auto& s = c.slot();
    if (s.world) return;
    s.world = this;
    s.index = m.colliders.size();
    m.colliders.push_back(&c);
    s.body = nullptr;
    m.attach(c, m.findBody(c));
    m.queue(c);
}

void PhysicsWorld::remove(Collider& c) {
    auto& m = *impl_;
    auto& s = c.slot();
    if (s.world != this) return;
    m.dropStandalone(s);
    m.attach(c, nullptr);
    s.world = nullptr;
    size_t i = s.index;
    m.colliders[i] = m.colliders.back();
    m.colliders[i]->slot().index = i;
    m.colliders.pop_back();
    std::erase(m.dirtyColliders, &c);
    s.queued = s.dirty = false;
    m.endPairsOf(c);
}

void PhysicsWorld::add(Rigidbody& b) {
    auto& m = *impl_;
    auto& s = b.slot();
    if (s.world) return;
    s.world = this;
    s.index = m.bodies.size();
    m.bodies.push_back(&b);
    m.queue(b);
    // Colliders below now belong to this body (unless a nearer body holds them).
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>())
        if (c->slot().world == this) m.attach(*c, m.findBody(*c));
}

void PhysicsWorld::remove(Rigidbody& b) {
    auto& m = *impl_;
    auto& s = b.slot();
    if (s.world != this) return;
    m.removeBodyFromWorld(s);
    s.world = nullptr;
    size_t i = s.index;
    m.bodies[i] = m.bodies.back();
    m.bodies[i]->slot().index = i;
    m.bodies.pop_back();
    auto attached = s.attached;
    m.freePartShapes(s);
    for (Collider* c : attached)
        m.attach(*c, m.findBody(*c));
    s.attached.clear();
    std::erase(m.dirtyBodies, &b);
    s.queued = s.dirty = false;
    delete s.body;
    delete s.motion;
    s.body = nullptr;
    s.motion = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.slot().world != this) return;
    impl_->queue(c);
    if (c.slot().body) impl_->queue(*c.slot().body);
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
    if (b.slot().world == this) impl_->queue(b);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    uint64_t key = pairKey(a, b);
    if (ignore)
        impl_->ignorePairs.insert(key);
    else
        impl_->ignorePairs.erase(key);
    // Bodies resting on each other wake so the change shows at once.
    for (Collider* c : {&a, &b})
        if (Rigidbody* rb = c->slot().world ? c->slot().body : nullptr)
            if (rb->slot().body) rb->slot().body->activate(true);
}

void PhysicsWorld::forget(const Collider& c) {
    auto& pairs = impl_->ignorePairs;
    if (pairs.empty()) return;
    uint32_t serial = c.slot().serial;
    std::erase_if(pairs,
                  [serial](uint64_t k) { return uint32_t(k >> 32) == serial || uint32_t(k) == serial; });
}

bool PhysicsWorld::getIgnoreCollision(const Collider& a, const Collider& b) const {
    return impl_->ignorePairs.count(pairKey(a, b)) != 0;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log("ignoreLayerCollision: layers run from 0 to 31, got " + std::to_string(a) + " and " +
            std::to_string(b));
        return;
    }
    auto& m = impl_->layerIgnore;
    if (ignore) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else if (m[a] & (1u << b)) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
        // Objects of these layers that overlap now were never paired: they are paired next step.
        impl_->layersFreed |= (1u << a) | (1u << b);
    }
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->layerIgnore[a] & (1u << b)) != 0;
}

bool PhysicsWorld::canCollide(const Collider& a, const Collider& b) const {
    return a.slot().world == this && b.slot().world == this && &a != &b && impl_->collidersAllowed(a, b);
}

} // namespace engine
