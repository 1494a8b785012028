#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Bullet.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace engine {

using namespace physics_detail;

namespace {

// Contacts count while the surfaces are this close; Bullet keeps points a little apart as well.
constexpr float kContactSlop = 0.01f;
// A kinematic body moved farther than this in one step was placed, not driven: no push.
constexpr float kTeleportDistance = 10.f;
constexpr float kMaxRay = 1e6f;

Proxy* proxyOf(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }

uint64_t pairKey(const Collider& a, const Collider& b) {
    uint32_t x = a.slot().serial, y = b.slot().serial;
    if (x > y) std::swap(x, y);
    return (uint64_t(x) << 32) | y;
}

bool isDynamic(const Proxy& p) { return p.body && !p.body->isKinematic(); }

// An object placed at NaN or infinity keeps its last good pose in the physics world.
bool finitePose(const btTransform& t, const GameObject& go) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    if (std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.w()))
        return true;
    log("Physics: " + go.name() + " was placed at a non-finite position; its body stays where it was");
    return false;
}

} // namespace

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

// ---------------------------------------------------------------- Bullet hooks

namespace {

struct Dispatcher : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* c) : btCollisionDispatcher(c) {}
    PhysicsWorld::Impl* impl = nullptr;
};

// Structural rules: parts of one body never meet, scenery never meets scenery, a trigger needs a
// body on one side, and solid contacts need a dynamic body on one side.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = proxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = proxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
        if (a->body && a->body == b->body) return false;
        if (a->kind == Proxy::Trigger || b->kind == Proxy::Trigger) return a->body || b->body;
        return isDynamic(*a) || isDynamic(*b);
    }
};

} // namespace

struct PhysicsWorld::Impl {
    PhysicsWorld* self = nullptr;
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    Vector3 gravity{0.f, -9.81f, 0.f};

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> dirtyColliders;
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<float> scratchKey;

    uint32_t layerIgnore[32] = {};
    std::unordered_set<uint64_t> ignorePairs;

    struct RawPoint {
        Vector3 onA, onB, normalOnB;
        float distance;
        float impulse;
        bool firstIsBody0;
    };
    struct Pair {
        Ref<Collider> a, b; // a has the lower serial
        uint64_t key = 0;
        bool trigger = false;
        bool entered = false;
        long long lastSeen = -1;
        std::vector<RawPoint> points;
    };
    std::vector<Pair> pairs;
    std::unordered_map<uint64_t, size_t> pairIndex;
    long long stepNo = 0;

    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        uint64_t key;
        Ref<Collider> a, b;
        std::vector<RawPoint> points;
    };
    std::vector<Event> events;
    bool delivering = false;

    Impl() {
        world.setGravity(bt(gravity));
        world.setForceUpdateAllAabbs(false); // scenery updates its box when it is moved
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&Impl::nearCallback);
    }

    // ------------------------------------------------------------ filtering

    bool collidersAllowed(const Collider& a, const Collider& b) const {
        int la = a.gameObject().layer() & 31, lb = b.gameObject().layer() & 31;
        if (layerIgnore[la] & (1u << lb)) return false;
        return ignorePairs.empty() || !ignorePairs.count(pairKey(a, b));
    }

    // Whether two collision objects may push each other: some collider of one and some collider
    // of the other are allowed to touch.
    bool objectsAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
        const Proxy* p0 = proxyOf(o0);
        const Proxy* p1 = proxyOf(o1);
        if (!p0 || !p1) return true;
        auto each = [](const Proxy* p, auto&& fn) {
            if (p->kind == Proxy::Body) {
                for (Collider* c : p->body->slot().attached)
                    if (!c->isTrigger && fn(c)) return true;
                return false;
            }
            return fn(p->collider);
        };
        return each(
            p0, [&](Collider* a) { return each(p1, [&](Collider* b) { return collidersAllowed(*a, *b); }); });
    }

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto& disp = static_cast<Dispatcher&>(d);
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (disp.impl && !disp.impl->objectsAllowed(o0, o1)) {
            // Newly ignored: forget the contacts so they stop pushing.
            if (pair.m_algorithm) {
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i)
                    manifolds[i]->clearManifold();
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }

    // ------------------------------------------------------------ building

    void queue(Collider& c) {
        auto& s = c.slot();
        s.dirty = true;
        if (!s.queued) {
            s.queued = true;
            dirtyColliders.push_back(&c);
        }
    }
    void queue(Rigidbody& b) {
        auto& s = b.slot();
        s.dirty = true;
        if (!s.queued) {
            s.queued = true;
            dirtyBodies.push_back(&b);
        }
    }

    Rigidbody* findBody(Collider& c) const {
        for (GameObject* g = &c.gameObject(); g;
             g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
            for (auto* rb : g->getComponents<Rigidbody>())
                if (rb->slot().world) return rb;
        return nullptr;
    }

    void attach(Collider& c, Rigidbody* body) {
        auto& s = c.slot();
        if (s.body == body) return;
        if (s.body) {
            auto& list = s.body->slot().attached;
            std::erase(list, &c);
            if (s.partShape) s.partShape->setUserPointer(nullptr);
            s.partShape = nullptr;
            queue(*s.body);
        }
        s.body = body;
        if (body) {
            body->slot().attached.push_back(&c);
            queue(*body);
        }
        queue(c);
    }

    static unsigned long long localVersion(const Collider& c, const Rigidbody& body) {
        return c.transform().version() - body.transform().version();
    }

    void dropStandalone(ColliderSlot& s) {
        if (s.object) {
            world.removeCollisionObject(s.object);
            delete s.object;
            s.object = nullptr;
        }
        delete s.shape;
        s.shape = nullptr;
    }

    void rebuildCollider(Collider& c) {
        auto& s = c.slot();
        s.dirty = false;
        dropStandalone(s);
        s.key.clear();
        c.shapeKey(s.key);
        s.builtTrigger = c.isTrigger;
        s.builtScale = c.transform().lossyScale();
        s.version = c.transform().version();
        if (s.body) s.localVersion = localVersion(c, *s.body);
        if (s.body && !c.isTrigger) {
            queue(*s.body); // built into the body's shape
            return;
        }
        s.shape = c.makeShape(s.builtScale);
        if (!s.shape) return;
        s.shape->setUserPointer(&c);
        Vector3 centre = scale(c.shapeCenter(), s.builtScale);
        s.centerOffset = btTransform(btQuaternion::getIdentity(), bt(centre));
        s.object = new btCollisionObject();
        s.object->setCollisionShape(s.shape);
        s.proxy.collider = &c;
        s.proxy.body = s.body;
        s.proxy.kind = c.isTrigger ? Proxy::Trigger : Proxy::Static;
        s.object->setUserPointer(&s.proxy);
        int flags = s.object->getCollisionFlags();
        if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (s.body) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            s.object->setActivationState(DISABLE_DEACTIVATION);
            s.localToBody = bodyFrame(*s.body).inverse() * colliderPose(c, s.builtScale);
            s.object->setWorldTransform(bodyFrame(*s.body) * s.localToBody);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            s.object->setActivationState(ISLAND_SLEEPING);
            s.object->setWorldTransform(colliderPose(c, s.builtScale));
        }
        s.object->setCollisionFlags(flags);
        world.addCollisionObject(s.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }

    void removeBodyFromWorld(BodySlot& s) {
        if (!s.inWorld) return;
        for (auto* a : s.actions)
            world.removeAction(a);
        world.removeRigidBody(s.body);
        s.inWorld = false;
    }

    void freePartShapes(BodySlot& s) {
        for (Collider* c : s.attached)
            c->slot().partShape = nullptr;
        if (s.shape && s.shape->isCompound()) delete s.shape;
        s.shape = nullptr;
        for (auto* p : s.partShapes)
            delete p;
        s.partShapes.clear();
    }

    void rebuildBody(Rigidbody& rb) {
        auto& s = rb.slot();
        s.dirty = false;
        if (!s.body) {
            s.motion = new btDefaultMotionState();
            btRigidBody::btRigidBodyConstructionInfo info(1.f, s.motion, nullptr);
            s.body = new btRigidBody(info);
            s.proxy.kind = Proxy::Body;
            s.proxy.body = &rb;
            s.body->setUserPointer(&s.proxy);
        }
        removeBodyFromWorld(s);
        btCollisionShape* oldShape = s.shape;
        std::vector<btCollisionShape*> oldParts;
        oldParts.swap(s.partShapes);
        if (oldShape && !oldShape->isCompound()) oldShape = nullptr; // it is one of oldParts
        for (Collider* c : s.attached)
            c->slot().partShape = nullptr;

        // An interpolated body is shown behind where it is; rebuilt from the shown pose it would jump
        // back. Unless the game placed it since, it goes on from its last step pose.
        // Parts are placed against the shown pose, as their own objects are.
        btTransform frame = bodyFrame(rb);
        btTransform inv = frame.inverse();
        if (rb.interpolate() && s.hasPrev && !rb.isKinematic() && rb.transform().version() == s.version)
            frame = pose(s.curPos + s.curRot * rb.centerOfMass(), s.curRot);
        std::vector<std::pair<Collider*, btTransform>> parts;
        for (Collider* c : s.attached) {
            auto& cs = c->slot();
            if (c->isTrigger) {
                if (cs.object) cs.localToBody = inv * colliderPose(*c, cs.builtScale);
                cs.localVersion = localVersion(*c, rb);
                continue;
            }
            Vector3 sc = c->transform().lossyScale();
            cs.builtScale = sc;
            cs.localVersion = localVersion(*c, rb);
            btCollisionShape* shape = c->makeShape(sc);
            if (!shape) continue;
            shape->setUserPointer(c);
            cs.partShape = shape;
            s.partShapes.push_back(shape);
            parts.emplace_back(c, inv * colliderPose(*c, sc));
        }
        bool single = parts.size() == 1 && parts[0].second.getOrigin().length2() < 1e-10f &&
                      parts[0].second.getRotation().getAngle() < 1e-5f;
        if (single) {
            s.shape = parts[0].first->slot().partShape;
        } else {
            auto* compound = new btCompoundShape(true, int(parts.size()));
            for (auto& [c, local] : parts)
                compound->addChildShape(local, c->slot().partShape);
            s.shape = compound;
        }
        s.body->setCollisionShape(s.shape);
        delete oldShape;
        for (auto* p : oldParts)
            delete p;

        bool kinematic = rb.isKinematic();
        float mass = kinematic ? 0.f : std::max(rb.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            if (!parts.empty())
                s.shape->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(mass, mass, mass) * 0.4f;
        }
        s.body->setMassProps(mass, inertia);
        s.body->updateInertiaTensor();
        int flags = s.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.body->setCollisionFlags(flags);
        s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        applyBodySettings(rb);
        s.body->setWorldTransform(frame);
        s.body->setInterpolationWorldTransform(frame);
        s.motion->setWorldTransform(frame);
        s.version = rb.transform().version();
        if (kinematic) {
            s.hasPrev = false; // led by its transform from now on
            s.body->setLinearVelocity(btVector3(0, 0, 0));
            s.body->setAngularVelocity(btVector3(0, 0, 0));
            s.body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
            s.body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        }
        if (s.hasPending) {
            s.body->setLinearVelocity(bt(s.pendingVelocity) * s.body->getLinearFactor());
            s.body->setAngularVelocity(bt(s.pendingAngular) * s.body->getAngularFactor());
            s.hasPending = false;
        }
        world.addRigidBody(s.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        for (auto* a : s.actions)
            world.addAction(a);
        s.inWorld = true;
        s.body->forceActivationState(kinematic || s.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        s.body->activate(true);
    }

    void applyBodySettings(Rigidbody& rb) {
        auto& s = rb.slot();
        btRigidBody* b = s.body;
        float step = self_fixedDelta();
        // Drag as the fraction of speed kept per second: (1 - damping)^t == 1 / (1 + drag t) per step.
        auto damping = [step](float d) {
            if (d <= 0.f) return 0.f;
            return clamp(1.f - std::pow(1.f + d * step, -1.f / step), 0.f, 1.f);
        };
        b->setDamping(damping(rb.drag()), damping(rb.angularDrag()));
        auto c = rb.constraints();
        auto has = [c](RigidbodyConstraints f) { return any(c & f); };
        b->setLinearFactor(btVector3(has(RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                     has(RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                     has(RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        b->setAngularFactor(btVector3(has(RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                      has(RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                      has(RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
        b->setGravity(rb.useGravity() && !rb.isKinematic() ? bt(gravity) : btVector3(0, 0, 0));
        if (rb.collisionDetectionMode() == CollisionDetectionMode::Continuous && s.shape) {
            btVector3 lo, hi;
            s.shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = (hi - lo) * 0.5f;
            float r = std::max(0.01f, float(std::min({ext.x(), ext.y(), ext.z()})));
            b->setCcdMotionThreshold(r);
            b->setCcdSweptSphereRadius(r * 0.8f);
        } else {
            b->setCcdMotionThreshold(0);
        }
    }

    float self_fixedDelta() const {
        World* w = World::currentOrNull();
        float dt = w ? w->time().fixedDeltaTime : 0.02f;
        return dt > 0 ? dt : 0.02f;
    }

    void flush() {
        if (dirtyColliders.empty() && dirtyBodies.empty()) return;
        // Rebuilding may queue bodies; colliders first, then bodies.
        for (size_t i = 0; i < dirtyColliders.size(); ++i) {
            Collider* c = dirtyColliders[i];
            c->slot().queued = false;
            if (c->slot().world && c->slot().dirty) rebuildCollider(*c);
        }
        dirtyColliders.clear();
        for (size_t i = 0; i < dirtyBodies.size(); ++i) {
            Rigidbody* b = dirtyBodies[i];
            b->slot().queued = false;
            if (b->slot().world && b->slot().dirty) rebuildBody(*b);
        }
        dirtyBodies.clear();
    }

    // ------------------------------------------------------------ stepping

    // Game moves and edits since the last step reach Bullet.
    void syncFromGame() {
        for (Collider* c : colliders) {
            auto& s = c->slot();
            if (s.dirty) continue;
            scratchKey.clear();
            c->shapeKey(scratchKey);
            if (scratchKey != s.key || c->isTrigger != s.builtTrigger) {
                queue(*c);
                if (s.body) queue(*s.body);
                continue;
            }
            if (s.body) {
                followWithinBody(*c);
                continue;
            }
            if (!s.object) continue;
            unsigned long long v = c->transform().version();
            if (v == s.version) continue;
            s.version = v;
            Vector3 sc = c->transform().lossyScale();
            if (!(sc == s.builtScale)) {
                queue(*c);
                continue;
            }
            btTransform pose = colliderPose(*c, sc);
            if (!finitePose(pose, c->gameObject())) continue;
            s.object->setWorldTransform(pose);
            world.updateSingleAabb(s.object);
            wakeAround(*s.object);
        }
        for (Rigidbody* rb : bodies) {
            auto& s = rb->slot();
            if (!s.body || s.dirty) continue;
            unsigned long long v = rb->transform().version();
            if (v == s.version) continue;
            s.version = v;
            btTransform frame = bodyFrame(*rb);
            if (!finitePose(frame, rb->gameObject())) continue;
            if (rb->isKinematic()) {
                float moved = (frame.getOrigin() - s.body->getWorldTransform().getOrigin()).length();
                if (moved > kTeleportDistance) {
                    s.body->setWorldTransform(frame);
                    s.body->setInterpolationWorldTransform(frame);
                }
                s.motion->setWorldTransform(frame);
            } else {
                s.body->setWorldTransform(frame);
                s.body->setInterpolationWorldTransform(frame);
                s.motion->setWorldTransform(frame);
                s.body->activate(true);
                s.hasPrev = false; // placed: no blend from where it was
            }
            if (s.inWorld) world.updateSingleAabb(s.body);
        }
    }

    // A collider moved, turned or scaled on its body by the game (a sensor or bumper on a child
    // object): a riding trigger or a part of a compound shape is moved in place, anything else is
    // built again.
    void followWithinBody(Collider& c) {
        auto& s = c.slot();
        Rigidbody& rb = *s.body;
        unsigned long long local = localVersion(c, rb);
        if (local == s.localVersion) return;
        s.localVersion = local;
        auto& bs = rb.slot();
        Vector3 sc = c.transform().lossyScale();
        if (!(sc == s.builtScale) || !bs.body) {
            queue(c);
            queue(rb);
            return;
        }
        btTransform rel = bodyFrame(rb).inverse() * colliderPose(c, sc);
        if (c.isTrigger) {
            s.localToBody = rel;
            return;
        }
        if (bs.shape && bs.shape->isCompound()) {
            auto* compound = static_cast<btCompoundShape*>(bs.shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                if (compound->getChildShape(i) == s.partShape) {
                    compound->updateChildTransform(i, rel);
                    if (bs.inWorld) world.updateSingleAabb(bs.body);
                    bs.body->activate(true);
                    return;
                }
        }
        queue(rb); // its one shape sat on the body's origin: it becomes a compound
    }

    // Scenery that moves into resting bodies wakes them, or they would sleep through it.
    void wakeAround(btCollisionObject& o) {
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* p) override {
                auto* obj = static_cast<btCollisionObject*>(p->m_clientObject);
                if (const Proxy* px = proxyOf(obj); px && px->kind == Proxy::Body && isDynamic(*px))
                    obj->activate(true);
                return true;
            }
        } waker;
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        broadphase.aabbTest(lo, hi, waker);
    }

    void placeRidingTriggers() {
        for (Rigidbody* rb : bodies) {
            auto& s = rb->slot();
            if (!s.body) continue;
            for (Collider* c : s.attached) {
                auto& cs = c->slot();
                if (cs.object) cs.object->setWorldTransform(frameFor(rb) * cs.localToBody);
            }
        }
    }

    // Where a body will be during collision detection of the coming step.
    btTransform frameFor(Rigidbody* rb) {
        auto& s = rb->slot();
        if (rb->isKinematic()) {
            btTransform t;
            s.motion->getWorldTransform(t);
            return t;
        }
        return s.body->getWorldTransform();
    }

    void writeBack() {
        for (Rigidbody* rb : bodies) {
            auto& s = rb->slot();
            if (!s.body || rb->isKinematic()) continue;
            if (!s.body->isActive()) {
                if (s.hasPrev) s.prevPos = s.curPos, s.prevRot = s.curRot; // at rest: no blend
                continue;
            }
            const btTransform& t = s.body->getWorldTransform();
            Quaternion q = eq(t.getRotation());
            Vector3 p = ev(t.getOrigin()) - q * rb->centerOfMass();
            if (rb->interpolate()) {
                s.prevPos = s.hasPrev ? s.curPos : p;
                s.prevRot = s.hasPrev ? s.curRot : q;
                s.curPos = p;
                s.curRot = q;
                s.hasPrev = true;
            }
            rb->transform().setPositionAndRotation(p, q);
            s.version = rb->transform().version();
        }
    }

    void gather() {
        ++stepNo;
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int np = m->getNumContacts();
            if (np == 0) continue;
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            const Proxy* p0 = proxyOf(o0);
            const Proxy* p1 = proxyOf(o1);
            if (!p0 || !p1) continue;
            bool trigger = p0->kind == Proxy::Trigger || p1->kind == Proxy::Trigger;
            for (int j = 0; j < np; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                float d = pt.getDistance();
                if (trigger ? d > 0.f : d > kContactSlop) continue;
                Collider* ca = resolveCollider(o0, pt.m_index0);
                Collider* cb = resolveCollider(o1, pt.m_index1);
                if (!ca || !cb || ca == cb || !collidersAllowed(*ca, *cb)) continue;
                uint64_t key = pairKey(*ca, *cb);
                auto it = pairIndex.find(key);
                if (it == pairIndex.end()) {
                    Pair p;
                    bool aFirst = ca->slot().serial < cb->slot().serial;
                    p.a = aFirst ? ca : cb;
                    p.b = aFirst ? cb : ca;
                    p.key = key;
                    p.trigger = trigger || ca->isTrigger || cb->isTrigger;
                    it = pairIndex.emplace(key, pairs.size()).first;
                    pairs.push_back(std::move(p));
                }
                Pair& p = pairs[it->second];
                if (p.lastSeen != stepNo) {
                    p.lastSeen = stepNo;
                    p.points.clear();
                }
                if (!p.trigger)
                    p.points.push_back(RawPoint{ev(pt.getPositionWorldOnA()), ev(pt.getPositionWorldOnB()),
                                                ev(pt.m_normalWorldOnB), d, float(pt.getAppliedImpulse()),
                                                p.a.get() == ca});
            }
        }
        for (size_t i = 0; i < pairs.size();) {
            Pair& p = pairs[i];
            if (p.lastSeen == stepNo) {
                events.push_back(Event{p.entered ? Phase::Stay : Phase::Enter, p.trigger, p.key, p.a, p.b,
                                       std::move(p.points)});
                p.points.clear();
                ++i;
                continue;
            }
            if (p.entered) events.push_back(Event{Phase::Exit, p.trigger, p.key, p.a, p.b, {}});
            removePairAt(i);
        }
    }

    void removePairAt(size_t i) {
        pairIndex.erase(pairs[i].key);
        if (i + 1 != pairs.size()) {
            pairs[i] = std::move(pairs.back());
            pairIndex[pairs[i].key] = i;
        }
        pairs.pop_back();
    }

    // ------------------------------------------------------------ reports

    static Vector3 bodyVelocity(Rigidbody* rb) {
        if (!rb || !rb->slot().body) return {};
        if (rb->isKinematic()) return ev(rb->slot().body->getLinearVelocity());
        return rb->slot().preStepVelocity;
    }

    Collision makeCollision(Collider& self, Collider& other, bool selfIsA, const std::vector<RawPoint>& pts) {
        Collision c;
        c.collider = &other;
        c.rigidbody = other.attachedRigidbody();
        c.relativeVelocity = bodyVelocity(c.rigidbody) - bodyVelocity(self.attachedRigidbody());
        for (const RawPoint& r : pts) {
            // r.firstIsBody0: the pair's `a` collider sat on Bullet's body 0.
            bool selfIsBody0 = selfIsA == r.firstIsBody0;
            ContactPoint cp;
            cp.point = (r.onA + r.onB) * 0.5f;
            cp.normal = selfIsBody0 ? r.normalOnB : -r.normalOnB;
            cp.separation = r.distance;
            cp.thisCollider = &self;
            cp.otherCollider = &other;
            c.impulse += cp.normal * r.impulse;
            c.contacts.push_back(cp);
        }
        return c;
    }

    template <class Fn> static void forReceivers(Collider& self, Fn&& fn) {
        std::vector<GameObject*> owners{&self.gameObject()};
        if (Rigidbody* rb = self.attachedRigidbody())
            if (&rb->gameObject() != &self.gameObject()) owners.push_back(&rb->gameObject());
        for (GameObject* g : owners) {
            std::vector<Ref<Component>> list;
            list.reserve(g->components().size());
            for (auto& c : g->components())
                list.emplace_back(c.get());
            for (auto& r : list)
                if (Component* c = r.get())
                    if (c->isActiveAndEnabled()) fn(*c);
        }
    }

    void deliverSide(Phase phase, bool trigger, Collider& self, Collider& other, bool selfIsA,
                     const std::vector<RawPoint>& pts) {
        if (trigger) {
            forReceivers(self, [&](Component& c) {
                if (!other.alive()) return;
                switch (phase) {
                case Phase::Enter:
                    c.onTriggerEnter(other);
                    break;
                case Phase::Stay:
                    c.onTriggerStay(other);
                    break;
                case Phase::Exit:
                    c.onTriggerExit(other);
                    break;
                }
            });
            return;
        }
        Collision col = makeCollision(self, other, selfIsA, pts);
        forReceivers(self, [&](Component& c) {
            if (!other.alive()) return;
            switch (phase) {
            case Phase::Enter:
                c.onCollisionEnter(col);
                break;
            case Phase::Stay:
                c.onCollisionStay(col);
                break;
            case Phase::Exit:
                c.onCollisionExit(col);
                break;
            }
        });
    }

    bool pairLive(uint64_t key) const { return pairIndex.count(key) != 0; }

    void deliver(Event& e) {
        for (int side = 0; side < 2; ++side) {
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            if (!a || !b) return;
            if (e.phase != Phase::Exit) {
                auto it = pairIndex.find(e.key);
                if (it == pairIndex.end()) return; // ended by an earlier report
                pairs[it->second].entered = true;
            }
            if (side == 0)
                deliverSide(e.phase, e.trigger, *a, *b, true, e.points);
            else
                deliverSide(e.phase, e.trigger, *b, *a, false, e.points);
        }
    }

    void deliverAll() {
        if (delivering) return;
        delivering = true;
        for (size_t i = 0; i < events.size(); ++i) {
            Event e = std::move(events[i]);
            deliver(e);
        }
        events.clear();
        delivering = false;
    }

    // A collider leaves: every pair it was in ends now, with exit reports where it was touching.
    void endPairsOf(Collider& c) {
        std::vector<Event> exits;
        for (size_t i = 0; i < pairs.size();) {
            Pair& p = pairs[i];
            if (p.a.get() == &c || p.b.get() == &c) {
                if (p.entered) exits.push_back(Event{Phase::Exit, p.trigger, p.key, p.a, p.b, {}});
                removePairAt(i);
            } else {
                ++i;
            }
        }
        for (auto& e : exits)
            deliver(e);
    }

    // ------------------------------------------------------------ queries

    bool queryAccepts(const Collider* c, int mask, QueryTriggerInteraction triggers) const {
        if (!c || !c->slot().world) return false;
        if (c->isTrigger && triggers == QueryTriggerInteraction::Ignore) return false;
        return (mask & (1 << (c->gameObject().layer() & 31))) != 0;
    }
};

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
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->layerIgnore[a] & (1u << b)) != 0;
}

bool PhysicsWorld::canCollide(const Collider& a, const Collider& b) const {
    return a.slot().world == this && b.slot().world == this && &a != &b && impl_->collidersAllowed(a, b);
}

// ---------------------------------------------------------------- queries

namespace {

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
    mutable std::vector<RaycastHit> hits;
    mutable btScalar best = 1;

    RayCallback(const PhysicsWorld::Impl& world, int m, QueryTriggerInteraction t, btVector3 f, btVector3 e)
        : w(world), mask(m), triggers(t), from(f), to(e) {}

    void record(Collider* c, btScalar fraction, const btVector3& n) const {
        RaycastHit h;
        h.point = ev(from.lerp(to, fraction));
        h.normal = ev(n.normalized());
        h.distance = float((to - from).length() * fraction);
        h.collider = c;
        if (all) {
            hits.push_back(h);
        } else if (hits.empty() || fraction < best) {
            best = fraction;
            hits.assign(1, h);
        }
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
    std::vector<Collider*> found;

    OverlapCallback(const PhysicsWorld::Impl& world, const btCollisionObject* p, int m,
                    QueryTriggerInteraction t)
        : w(world), probe(p), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Proxy* p = proxyOf(o);
        if (!p || o == probe) return false;
        return !(p->kind == Proxy::Trigger && triggers == QueryTriggerInteraction::Ignore);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0.f) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = resolveCollider(other, probeFirst ? i1 : i0);
        if (w.queryAccepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

} // namespace

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) const {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.f)) return false;
    flush();
    btVector3 from = bt(origin), to = bt(origin + dir * std::min(maxDistance, kMaxRay));
    RayCallback cb(*impl_, layerMask, triggers, from, to);
    impl_->world.rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    hit = cb.hits[0];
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
    impl_->world.rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool PhysicsWorld::castWheelRay(Vector3 fromP, Vector3 toP, const Rigidbody* self, int layerMask,
                                RaycastHit& hit) const {
    btVector3 from = bt(fromP), to = bt(toP);
    RayCallback cb(*impl_, layerMask, QueryTriggerInteraction::Ignore, from, to);
    cb.skip = self;
    impl_->world.rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    hit = cb.hits[0];
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) const {
    if (!(radius > 0.f)) return {};
    flush();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    OverlapCallback cb(*impl_, &probe, layerMask, triggers);
    impl_->world.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->slot().serial < b->slot().serial; });
    return cb.found;
}

} // namespace engine
