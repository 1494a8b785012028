// Building Bullet's side of bodies and colliders: queueing what changed, attaching colliders to
// their bodies, and making the collision objects, shapes and rigid bodies.
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

// `dirty` asks for a rebuild, `queued` says the pointer is already in the list, so repeated
// changes before a flush add one entry.
void PhysicsWorld::Impl::queue(Collider& c) {
    auto& s = c.slot();
    s.dirty = true;
    if (!s.queued) {
        s.queued = true;
        dirtyColliders.push_back(&c);
    }
}

void PhysicsWorld::Impl::queue(Rigidbody& b) {
    auto& s = b.slot();
    s.dirty = true;
    if (!s.queued) {
        s.queued = true;
        dirtyBodies.push_back(&b);
    }
}

// Climbs from the collider's own object through its parents and takes the nearest body that is in
// a world; one that is not is passed over and the climb goes on.
Rigidbody* PhysicsWorld::Impl::findBody(Collider& c) const {
    for (GameObject* g = &c.gameObject(); g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        for (auto* rb : g->getComponents<Rigidbody>())
            if (rb->slot().world) return rb;
    return nullptr;
}

void PhysicsWorld::Impl::attach(Collider& c, Rigidbody* body) {
    auto& s = c.slot();
    if (s.body == body) return;
    if (s.body) {
        auto& list = s.body->slot().attached;
        std::erase(list, &c);
        // The old body owns this shape and keeps it until its own rebuild. Clearing the user
        // pointer stops rays that meet the shape meanwhile from reporting a collider that has
        // left.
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

// The gap stays the same while both versions advance equally and changes when one advances alone.
// Unsigned wrap-around does no harm, as equal gaps stay equal.
unsigned long long PhysicsWorld::Impl::localVersion(const Collider& c, const Rigidbody& body) {
    return c.transform().version() - body.transform().version();
}

// The object leaves the world before it is deleted, and goes before the shape it points to. Both
// pointers end null, so a second call does nothing.
void PhysicsWorld::Impl::dropStandalone(ColliderSlot& s) {
    if (s.object) {
        world.removeCollisionObject(s.object);
        delete s.object;
        s.object = nullptr;
    }
    delete s.shape;
    s.shape = nullptr;
}

// A solid collider with a body gets no object of its own, only a place in the body's shape. A
// trigger, or a collider without a body, gets a standalone object.
void PhysicsWorld::Impl::rebuildCollider(Collider& c) {
    auto& s = c.slot();
    s.dirty = false;
    dropStandalone(s);
    s.key.clear();
    c.shapeKey(s.key);
    s.builtTrigger = c.isTrigger;
    // The mask keeps the layer within 0 to 31, so the shift that makes its bit is valid; 33 would
    // become 1.
    s.builtLayer = c.gameObject().layer() & 31;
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
    s.proxy.layers = 1u << s.builtLayer;
    s.object->setUserPointer(&s.proxy);
    int flags = s.object->getCollisionFlags();
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.object->setActivationState(DISABLE_DEACTIVATION);
        // The offset from the body's frame, so that frame times offset gives the collider's pose
        // again: unrotated, a body frame at x = 10 and a trigger at x = 12 give an offset of 2.
        s.localToBody = bodyFrame(*s.body).inverse() * colliderPose(c, s.builtScale);
        s.object->setWorldTransform(bodyFrame(*s.body) * s.localToBody);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        s.object->setActivationState(ISLAND_SLEEPING);
        s.object->setWorldTransform(colliderPose(c, s.builtScale));
    }
    s.object->setCollisionFlags(flags);
    // Bullet's own filter lets all pairs through; the engine's layers travel in the proxy instead.
    world.addCollisionObject(s.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// The actions stay listed in the slot, so rebuildBody can add them again after the body.
void PhysicsWorld::Impl::removeBodyFromWorld(BodySlot& s) {
    if (!s.inWorld) return;
    for (auto* a : s.actions)
        world.removeAction(a);
    world.removeRigidBody(s.body);
    s.inWorld = false;
}

void PhysicsWorld::Impl::freePartShapes(BodySlot& s) {
    for (Collider* c : s.attached)
        c->slot().partShape = nullptr;
    // With a single part, `shape` is itself one of partShapes and is freed by the loop below. Only
    // a compound is separate, and Bullet's compound does not delete its children.
    if (s.shape && s.shape->isCompound()) delete s.shape;
    s.shape = nullptr;
    for (auto* p : s.partShapes)
        delete p;
    s.partShapes.clear();
}

// Makes the Bullet body on first use, then takes it out of the world, renews shape, mass, settings
// and pose, and adds it back, since Bullet sorts a body by such properties when it is added.
void PhysicsWorld::Impl::rebuildBody(Rigidbody& rb) {
    auto& s = rb.slot();
    s.dirty = false;
    if (!s.body) {
        s.motion = new btDefaultMotionState();
        btRigidBody::btRigidBodyConstructionInfo info(1.f, s.motion, nullptr);
        s.body = new Body(info);
        s.proxy.kind = Proxy::Body;
        s.proxy.body = &rb;
        s.body->setUserPointer(&s.proxy);
    }
    s.body->settleSpin(); // a kinematic body made dynamic goes on turning as it did
    removeBodyFromWorld(s);
    btCollisionShape* oldShape = s.shape;
    std::vector<btCollisionShape*> oldParts;
    oldParts.swap(s.partShapes);
    if (oldShape && !oldShape->isCompound()) oldShape = nullptr; // it is one of oldParts
    // A collider that has become a trigger or yields no shape below must not keep a pointer to a
    // part about to be deleted.
    for (Collider* c : s.attached)
        c->slot().partShape = nullptr;

    // An interpolated body is shown behind where it is; rebuilt from the shown pose it would jump
    // back. Unless the game placed it since, it goes on from its last step pose.
    // Parts are placed against the shown pose, as their own objects are.
    btTransform frame = bodyFrame(rb);
    // Taken before `frame` may move to the step pose, so the parts' offsets do not pick up the
    // interpolation lag.
    btTransform inv = frame.inverse();
    // An unchanged version means the transform was not moved since it was last recorded. The frame
    // sits at the centre of mass: unrotated, position y = 1 and centre y = -0.5 give 0.5.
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
        cs.builtLayer = c->gameObject().layer() & 31;
        cs.localVersion = localVersion(*c, rb);
        btCollisionShape* shape = c->makeShape(sc);
        if (!shape) continue;
        shape->setUserPointer(c);
        cs.partShape = shape;
        s.partShapes.push_back(shape);
        parts.emplace_back(c, inv * colliderPose(*c, sc));
    }
    // A lone part within 1e-5 units of the frame's origin and almost unturned serves directly as
    // the body's shape; any real offset needs a compound to hold it. No parts at all gives an
    // empty compound.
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
    // The body takes the new shape before the old ones are freed, so it never points at deleted
    // memory.
    s.body->setCollisionShape(s.shape);
    delete oldShape;
    for (auto* p : oldParts)
        delete p;

    bool kinematic = rb.isKinematic();
    // Bullet reads mass 0 as immovable, so a dynamic body is held to at least 1e-4.
    float mass = kinematic ? 0.f : std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // Without parts there is no shape to measure, so the inertia is that of a solid sphere of
        // radius 1: a mass of 5 gives 2 about each axis.
        if (!parts.empty())
            s.shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(mass, mass, mass) * 0.4f;
    }
    s.proxy.layers = bodyLayers(rb);
    s.body->setMassProps(mass, inertia);
    s.body->updateInertiaTensor();
    int flags = s.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    s.body->setCollisionFlags(flags);
    // Keeps addRigidBody from replacing the body's own gravity, set by applyBodySettings, with the
    // world's.
    s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Must follow the new shape, which sizes the continuous sweep, and the new mass, which
    // Bullet's setGravity uses to turn acceleration into force.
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
    // Applied after the kinematic reset, so a waiting velocity outlives it. The factors drop
    // frozen axes: with X frozen, (3,0,4) becomes (0,0,4).
    if (s.hasPending) {
        s.body->setLinearVelocity(bt(s.pendingVelocity) * s.body->getLinearFactor());
        s.body->setAngularVelocity(bt(s.pendingAngular) * s.body->getAngularFactor());
        s.hasPending = false;
    }
    world.addRigidBody(s.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    for (auto* a : s.actions)
        world.addAction(a);
    s.inWorld = true;
    // Forced because a plain setActivationState does not leave DISABLE_DEACTIVATION, which would
    // keep a formerly kinematic body from sleeping.
    s.body->forceActivationState(kinematic || s.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    s.body->activate(true);
}

void PhysicsWorld::Impl::applyBodySettings(Rigidbody& rb) {
    auto& s = rb.slot();
    btRigidBody* b = s.body;
    float step = self_fixedDelta();
    // Drag as the fraction of speed kept per second: (1 - damping)^t == 1 / (1 + drag t) per step.
    auto damping = [step](float d) {
        // With drag 1 and a step of 0.02 this is 1 - 1.02^-50, about 0.63; Bullet then scales
        // speed by 0.37^0.02, about 0.98, which is 1 / 1.02. The result depends on the step
        // length.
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
        // The smallest half extent sets the motion past which Bullet sweeps the body: a box of 0.5
        // by 1 by 2 gives 0.25, with a sweeping sphere of 0.2. A threshold of 0 turns sweeping
        // off.
        float r = std::max(0.01f, float(std::min({ext.x(), ext.y(), ext.z()})));
        b->setCcdMotionThreshold(r);
        b->setCcdSweptSphereRadius(r * 0.8f);
    } else {
        b->setCcdMotionThreshold(0);
    }
}

// One bit for each layer held by a solid part: layers 0 and 3 give 9. Triggers carry their layer
// in their own proxy.
uint32_t PhysicsWorld::Impl::bodyLayers(const Rigidbody& rb) {
    uint32_t layers = 0;
    for (const Collider* c : rb.slot().attached)
        if (!c->isTrigger) layers |= 1u << (c->gameObject().layer() & 31);
    return layers;
}

float PhysicsWorld::Impl::self_fixedDelta() const {
    World* w = World::currentOrNull();
    float dt = w ? w->time().fixedDeltaTime : 0.02f;
    // The damping formula divides by the step, so zero or less falls back to 0.02.
    return dt > 0 ? dt : 0.02f;
}

// Both loops go by index because a rebuild may lengthen a list. `queued` is cleared before the
// rebuild, so a change made during it gets a new entry. Those no longer in a world are dropped
// unbuilt.
void PhysicsWorld::Impl::flush() {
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

} // namespace engine
