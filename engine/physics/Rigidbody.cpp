/*
 * Holds a body's settings in plain fields and reports each change to the PhysicsWorld, while
 * motion is read from and written to the Bullet body in the slot. That body exists only after the
 * world has flushed, so most access goes through bulletBody, which flushes first and may still
 * return null. Velocities set before then wait in the slot as pending values; forces are dropped.
 * Forces, torques and explosions all end in applyLinear or applyAngular, which refuse kinematic
 * bodies and non-finite input.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Bullet.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

using namespace physics_detail;

namespace {
// A NaN or infinite push would poison the whole world; refuse it with a line in the log.
bool finite(Vector3 v, const Rigidbody& rb, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    log(std::string("Rigidbody on ") + rb.gameObject().name() + ": ignored a non-finite " + what);
    return false;
}
} // namespace

Rigidbody::Rigidbody() : slot_(std::make_unique<BodySlot>()) {}

Rigidbody::~Rigidbody() {
    // A slot without a world has nothing to leave; onDisable and onDestroy make the same test.
    if (slot_->world) slot_->world->remove(*this);
}

void Rigidbody::describe(Operations<Rigidbody>& ops) {
    ops.computed("velocity", [](const Rigidbody& r) { return r.velocity(); });
    ops.computed("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); });
    ops.computed("mass", [](const Rigidbody& r) { return r.mass(); });
    ops.computed("isKinematic", [](const Rigidbody& r) { return r.isKinematic(); });
    ops.computed("useGravity", [](const Rigidbody& r) { return r.useGravity(); });
    ops.computed("isSleeping", [](const Rigidbody& r) { return r.isSleeping(); });
    ops.operation("WakeUp", &Rigidbody::wakeUp);
}

void Rigidbody::awake() {}
void Rigidbody::onEnable() { gameObject().world().system<PhysicsWorld>().add(*this); }
void Rigidbody::onDisable() {
    if (slot_->world) slot_->world->remove(*this);
}
void Rigidbody::onDestroy() {
    if (slot_->world) slot_->world->remove(*this);
}

btRigidBody* Rigidbody::bulletBody() {
    if (!slot_->world) return nullptr;
    // The flush has to come before slot_->body is read, since it may build the body.
    slot_->world->flush();
    if (slot_->body) slot_->body->settleSpin();
    return slot_->body;
}

// The slot remembers the action even while the body is out of the Bullet world; only a body
// already in it passes the action on at once. A repeated action is ignored, so one removeAction is
// enough to undo it.
void Rigidbody::addAction(btActionInterface* action) {
    if (std::find(slot_->actions.begin(), slot_->actions.end(), action) != slot_->actions.end()) return;
    slot_->actions.push_back(action);
    if (slot_->inWorld && slot_->world) slot_->world->bulletWorld()->addAction(action);
}

void Rigidbody::removeAction(btActionInterface* action) {
    auto it = std::find(slot_->actions.begin(), slot_->actions.end(), action);
    if (it == slot_->actions.end()) return;
    slot_->actions.erase(it);
    if (slot_->inWorld && slot_->world) slot_->world->bulletWorld()->removeAction(action);
}

void Rigidbody::changed(bool) {
    // Without a world there is nobody to tell, and the setter has already stored the new value in
    // its field.
    if (slot_->world) slot_->world->bodyChanged(*this);
}

void Rigidbody::setMass(float m) {
    // Written as a negation so that NaN is caught along with zero and negatives: a mass of -5
    // becomes 0.0001.
    if (!(m > 0.f)) m = 1e-4f;
    if (m == mass_) return;
    mass_ = m;
    changed(true);
}
void Rigidbody::setDrag(float d) {
    // With 0 as the first argument, std::max also turns NaN into 0, because the comparison with
    // NaN is false.
    drag_ = std::max(0.f, d);
    changed(false);
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.f, d);
    changed(false);
}
void Rigidbody::setIsKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    changed(true);
}
void Rigidbody::setUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    changed(false);
}
void Rigidbody::setConstraints(RigidbodyConstraints c) {
    if (c == constraints_) return;
    constraints_ = c;
    changed(false);
    // A freed axis starts from rest along it; a frozen one stops at once.
    if (physics_detail::Body* b = slot_->body) {
        b->settleSpin();
        // The factor works axis by axis: (1, 0, 1) turns a velocity of (3, 4, 5) into (3, 0, 5).
        b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
        b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    }
}
void Rigidbody::setCenterOfMass(Vector3 c) {
    if (c == centerOfMass_) return;
    centerOfMass_ = c;
    changed(true);
}
void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode m) {
    if (m == ccd_) return;
    ccd_ = m;
    changed(false);
}

Vector3 Rigidbody::velocity() const {
    if (slot_->world) slot_->world->flush();
    if (slot_->body) return ev(slot_->body->getLinearVelocity());
    // With no body yet, callers read back what they set, or zero if they set nothing.
    return slot_->hasPending ? slot_->pendingVelocity : Vector3{};
}

void Rigidbody::setVelocity(Vector3 v) {
    if (!finite(v, *this, "velocity")) return;
    btRigidBody* b = bulletBody();
    if (!b) {
        // hasPending vouches for both velocities, so the first one set must fill in the other too.
        // Here angularVelocity() gives zero, which replaces whatever an earlier use left in
        // pendingAngular.
        if (!slot_->hasPending) slot_->pendingAngular = angularVelocity();
        slot_->pendingVelocity = v;
        slot_->hasPending = true;
        return;
    }
    if (kinematic_) return;
    b->setLinearVelocity(bt(v) * b->getLinearFactor());
    // A sleeping body would not move with its new velocity, so it is woken.
    b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (slot_->world) slot_->world->flush();
    if (slot_->body) {
        slot_->body->settleSpin();
        return ev(slot_->body->getAngularVelocity());
    }
    return slot_->hasPending ? slot_->pendingAngular : Vector3{};
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    if (!finite(w, *this, "angular velocity")) return;
    btRigidBody* b = bulletBody();
    if (!b) {
        if (!slot_->hasPending) slot_->pendingVelocity = velocity();
        slot_->pendingAngular = w;
        slot_->hasPending = true;
        return;
    }
    if (kinematic_) return;
    b->setAngularVelocity(bt(w) * b->getAngularFactor());
    b->activate(true);
}

Vector3 Rigidbody::getPointVelocity(Vector3 p) const {
    if (!slot_->body) return velocity();
    slot_->body->settleSpin();
    // The offset runs from the centre of mass in world axes, despite the name of Bullet's call,
    // which adds spin cross offset. Moving at (1, 0, 0) and spinning at (0, 0, 2), a point at
    // offset (0, 1, 0) has velocity (-1, 0, 0).
    btVector3 rel = bt(p) - slot_->body->getCenterOfMassPosition();
    return ev(slot_->body->getVelocityInLocalPoint(rel));
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::movePosition(Vector3 p) { transform().setPosition(p); }
void Rigidbody::moveRotation(Quaternion q) { transform().setRotation(q); }

void Rigidbody::applyLinear(Vector3 v, ForceMode mode, const Vector3* at) {
    if (kinematic_ || !finite(v, *this, "force") || (at && !finite(*at, *this, "force position"))) return;
    btRigidBody* b = bulletBody();
    // Unlike a velocity, a push without a body is not kept for later.
    if (!b) return;
    btVector3 f = bt(v);
    // Bullet divides by mass, so multiplying first cancels it: an acceleration of 10 on mass 2
    // becomes a force of 20.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (at) {
        // An off-centre push also turns the body, by this lever arm from the centre of mass.
        btVector3 rel = bt(*at) - b->getCenterOfMassPosition();
        instant ? b->applyImpulse(f, rel) : b->applyForce(f, rel);
    } else {
        instant ? b->applyCentralImpulse(f) : b->applyCentralForce(f);
    }
    b->activate(true);
}

void Rigidbody::applyAngular(Vector3 v, ForceMode mode) {
    if (kinematic_ || !finite(v, *this, "torque")) return;
    btRigidBody* b = bulletBody();
    if (!b) return;
    btVector3 t = bt(v);
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(t);
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration: {
        // Mass ignored: the torque that gives this angular acceleration.
        btMatrix3x3 inertia = b->getInvInertiaTensorWorld();
        // A zero determinant means the inverse inertia cannot be inverted, and the request is
        // dropped. Otherwise, with inertia 2 about an axis, an acceleration of 10 needs a torque
        // of 20.
        if (inertia.determinant() != 0) b->applyTorque(inertia.inverse() * t);
        break;
    }
    case ForceMode::VelocityChange:
        // setAngularVelocity does not apply the angular factor itself, so frozen axes are masked
        // here.
        b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
        break;
    }
    b->activate(true);
}

void Rigidbody::addForce(Vector3 f, ForceMode mode) { applyLinear(f, mode, nullptr); }
void Rigidbody::addRelativeForce(Vector3 f, ForceMode mode) {
    // Turns the force from the body's own axes into the world axes applyLinear expects.
    applyLinear(transform().rotation() * f, mode, nullptr);
}
void Rigidbody::addTorque(Vector3 t, ForceMode mode) { applyAngular(t, mode); }
void Rigidbody::addRelativeTorque(Vector3 t, ForceMode mode) {
    applyAngular(transform().rotation() * t, mode);
}
void Rigidbody::addForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) { applyLinear(f, mode, &p); }

Vector3 Rigidbody::closestPointOnBounds(Vector3 p) const {
    Vector3 best = transform().position();
    // Negative means no collider has been considered yet. If none is solid, the transform's
    // position is the answer.
    float bestD = -1.f;
    auto consider = [&](const Collider* c) {
        if (c->isTrigger) return;
        Vector3 q = c->closestPoint(p);
        float d = (q - p).sqrMagnitude();
        if (bestD < 0.f || d < bestD) best = q, bestD = d;
    };
    if (slot_->world)
        for (const Collider* c : slot_->attached)
            consider(c);
    else
        for (const Collider* c : gameObject().getComponentsInChildren<Collider>())
            if (c->getComponentInParent<Rigidbody>() == this) consider(c);
    return best;
}

void Rigidbody::addExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // The negated test stops NaN as well as zero, which would break the division by radius below.
    if (kinematic_ || !(radius > 0.f)) return;
    Vector3 nearest = closestPointOnBounds(position);
    float d = distance(nearest, position);
    if (d > radius) return;
    // Falls off linearly from the blast to the radius: force 100 at distance 4 of radius 10 pushes
    // with 60.
    float strength = force * (1.f - d / radius);
    // Lowering the origin tilts the push upwards without changing its strength. With a modifier of
    // 3 and the nearest point 4 to the side, the direction is 0.8 sideways and 0.6 up.
    Vector3 from = position - Vector3{0.f, upwardsModifier, 0.f};
    Vector3 dir = (nearest - from).normalized();
    // When the nearest point coincides with the origin there is no direction, so the centre of
    // mass is tried, then straight up.
    if (dir == Vector3::zero()) dir = (transform().transformPoint(centerOfMass_) - from).normalized();
    if (dir == Vector3::zero()) dir = Vector3::up();
    applyLinear(dir * strength, mode, &nearest);
}

bool Rigidbody::isSleeping() const {
    // Reads the current state without a flush; with no body the answer is false.
    return slot_->body && slot_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = bulletBody()) b->activate(true);
}

void Rigidbody::sleep() {
    btRigidBody* b = bulletBody();
    if (!b || slot_->neverSleep || kinematic_) return;
    // Motion is cleared first, so that a later wake-up does not resume the old velocity.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

} // namespace engine
