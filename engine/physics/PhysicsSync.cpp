// Keeping Bullet in step with the game each step: moves and edits of the game reach Bullet, and
// the simulated poses are written back.
#include "engine/physics/detail/WorldImpl.h"

#include <utility>

namespace engine {

using namespace physics_detail;

namespace physics_detail {

void Body::saveKinematicMotion(btScalar step) {
    if (step == btScalar(0)) return; // Bullet leaves the body as it was
    if (!getMotionState()) {
        spinPending_ = false;
        btRigidBody::saveKinematicState(step);
        return;
    }
    spinFrom_ = m_interpolationWorldTransform.getBasis();
    getMotionState()->getWorldTransform(m_worldTransform);
    spinTo_ = m_worldTransform.getBasis();
    spinStep_ = step;
    spinPending_ = true;
    // The move, worked out as Bullet does.
    const btVector3& from = m_interpolationWorldTransform.getOrigin();
    const btVector3& to = m_worldTransform.getOrigin();
    const btScalar perSecond = btScalar(1) / step;
    const btVector3 velocity((to.x() - from.x()) * perSecond, (to.y() - from.y()) * perSecond,
                             (to.z() - from.z()) * perSecond);
    const int revision = m_updateRevision; // Bullet's own step leaves it alone
    setLinearVelocity(velocity);
    m_updateRevision = revision;
    m_interpolationLinearVelocity = velocity;
    m_interpolationWorldTransform = m_worldTransform;
}

void Body::workOutSpin() {
    spinPending_ = false;
    // Bullet's own step on a stand-in between the same two frames.
    static btRigidBody standIn(btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, nullptr));
    standIn.setInterpolationWorldTransform(btTransform(spinFrom_));
    standIn.setWorldTransform(btTransform(spinTo_));
    standIn.saveKinematicState(spinStep_);
    const int revision = m_updateRevision;
    setAngularVelocity(standIn.getAngularVelocity());
    m_updateRevision = revision;
    m_interpolationAngularVelocity = standIn.getInterpolationAngularVelocity();
}

void DynamicsWorld::saveKinematicState(btScalar step) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        const Proxy* p = proxyOf(body);
        // A body carrying a vehicle or another action keeps Bullet's full step: actions read it.
        if (p && p->kind == Proxy::Body && p->body->slot().actions.empty())
            static_cast<Body*>(body)->saveKinematicMotion(step);
        else
            body->saveKinematicState(step);
    }
}

btScalar Solver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                            int numManifolds, btTypedConstraint** constraints, int numConstraints,
                            const btContactSolverInfo& info, btIDebugDraw* draw, btDispatcher* dispatcher) {
    for (int i = 0; i < numBodies; ++i)
        settleSpin(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) {
        settleSpin(manifolds[i]->getBody0());
        settleSpin(manifolds[i]->getBody1());
    }
    for (int i = 0; i < numConstraints; ++i) {
        settleSpin(&constraints[i]->getRigidBodyA());
        settleSpin(&constraints[i]->getRigidBodyB());
    }
    return btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, draw, dispatcher);
}

} // namespace physics_detail

void PhysicsWorld::Impl::syncFromGame() {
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
        if ((c->gameObject().layer() & 31) != s.builtLayer) relayer(*c);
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
        if (c->isTrigger)
            moveTriggerBox(*s.object);
        else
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
            s.motion->setWorldTransform(frame);
            float moved = (frame.getOrigin() - s.body->getWorldTransform().getOrigin()).length();
            // Driven: Bullet takes the pose from the motion state when it steps and boxes the body
            // there; until then it stands where its box already is.
            if (moved <= kTeleportDistance) continue;
            s.body->setWorldTransform(frame);
            s.body->setInterpolationWorldTransform(frame);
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

void PhysicsWorld::Impl::relayer(Collider& c) {
    auto& s = c.slot();
    s.builtLayer = c.gameObject().layer() & 31;
    if (s.object) {
        s.proxy.layers = 1u << s.builtLayer;
        repair(*s.object);
        return;
    }
    Rigidbody* rb = s.body;
    if (!rb || c.isTrigger || !rb->slot().body || rb->slot().dirty) return; // rebuilt with its layers
    auto& bs = rb->slot();
    bs.proxy.layers = bodyLayers(*rb);
    if (bs.inWorld) repair(*bs.body);
}

void PhysicsWorld::Impl::repair(btCollisionObject& o) {
    if (!o.getBroadphaseHandle()) return;
    world.refreshBroadphaseProxy(&o);
    // The remade pairs are tested this step even where both sides rest, so an overlap that goes
    // on is not taken for one that ended.
    if (const Proxy* p = proxyOf(&o); p && p->kind == Proxy::Body && isDynamic(*p)) o.activate(true);
    wakeAround(o);
}

void PhysicsWorld::Impl::repairFreedLayers() {
    if (!layersFreed) return;
    const uint32_t freed = std::exchange(layersFreed, 0u);
    for (Collider* c : colliders)
        if (auto& s = c->slot(); s.object && (s.proxy.layers & freed)) repair(*s.object);
    for (Rigidbody* rb : bodies)
        if (auto& s = rb->slot(); s.body && s.inWorld && (s.proxy.layers & freed)) repair(*s.body);
}

void PhysicsWorld::Impl::followWithinBody(Collider& c) {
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

void PhysicsWorld::Impl::moveTriggerBox(btCollisionObject& o) {
    // Boxed as Bullet boxes any object, a little larger than its shape.
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    broadphase.moveTrigger(*static_cast<btDbvtProxy*>(o.getBroadphaseHandle()), lo - slack, hi + slack,
                           &dispatcher);
}

void PhysicsWorld::Impl::wakeAround(btCollisionObject& o) {
    // Only dynamic bodies sleep, and a run has a handful: testing their broadphase boxes directly
    // wakes exactly those Bullet's tree would find, without walking the road-long boxes.
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btDbvtVolume around = btDbvtVolume::FromMM(lo, hi);
    for (Rigidbody* rb : bodies) {
        auto& s = rb->slot();
        if (!s.body || !s.inWorld || rb->isKinematic()) continue;
        auto* proxy = static_cast<btDbvtProxy*>(s.body->getBroadphaseHandle());
        if (proxy && proxy->leaf && Intersect(proxy->leaf->volume, around)) s.body->activate(true);
    }
}

void PhysicsWorld::Impl::placeRidingTriggers() {
    for (Rigidbody* rb : bodies) {
        auto& s = rb->slot();
        if (!s.body) continue;
        for (Collider* c : s.attached) {
            auto& cs = c->slot();
            if (cs.object) cs.object->setWorldTransform(frameFor(rb) * cs.localToBody);
        }
    }
}

btTransform PhysicsWorld::Impl::frameFor(Rigidbody* rb) {
    auto& s = rb->slot();
    if (rb->isKinematic()) {
        btTransform t;
        s.motion->getWorldTransform(t);
        return t;
    }
    return s.body->getWorldTransform();
}

void PhysicsWorld::Impl::writeBack() {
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

} // namespace engine
