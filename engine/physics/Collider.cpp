/*
 * Ties a collider's life to the physics world: enabling adds it, while disabling, destroying or
 * deleting it takes it out if it is still in one. The slot made in the constructor holds that
 * link, and its world pointer also decides how the owning body is found. The accessors of contact
 * reports and ray hits go through the collider they carry.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Bullet.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so colliders constructed on different threads still draw different serials; the first
// one drawn is 1.
std::atomic<uint32_t> g_serial{0};
}

Collider::Collider() : slot_(std::make_unique<physics_detail::ColliderSlot>()) { slot_->serial = ++g_serial; }

Collider::~Collider() {
    if (slot_->world) slot_->world->remove(*this);
}

namespace {
// Kept out of line: the answer from the slot is asked for in every physics step, and a search
// inlined beside it makes that fast path dearer.
[[gnu::noinline]] Rigidbody* bodyAbove(const Collider& c) { return c.getComponentInParent<Rigidbody>(); }
} // namespace

Rigidbody* Collider::attachedRigidbody() const {
    // The slot's body counts only while the collider is in a world, and may be null; otherwise the
    // hierarchy is searched.
    if (slot_->world) return slot_->body;
    return bodyAbove(*this);
}

Bounds Collider::bounds() const {
    Vector3 p = transform().position();
    // A box of no size, so the default closestPoint gives the object's position for every p.
    return Bounds(p, {});
}

Vector3 Collider::closestPoint(Vector3 p) const { return bounds().closestPoint(p); }

void Collider::describe(Operations<Collider>& ops) {
    ops.field("isTrigger", &Collider::isTrigger);
    ops.computed("enabled", [](const Collider& c) { return c.enabled(); });
    ops.computed("bounds", [](const Collider& c) {
        Bounds b = c.bounds();
        return std::vector<Vector3>{b.center, b.size()};
    });
}

void Collider::awake() {}

void Collider::onEnable() { gameObject().world().system<PhysicsWorld>().add(*this); }

void Collider::onDisable() {
    if (slot_->world) slot_->world->remove(*this);
}

void Collider::onDestroy() {
    if (slot_->world) slot_->world->remove(*this);
    // Runs even when the collider had already left the world; the lookup may find no physics
    // world.
    if (auto* w = gameObject().world().findSystem<PhysicsWorld>()) w->forget(*this);
}

// ---------------------------------------------------------------- reports

GameObject& Collision::gameObject() const { return collider->gameObject(); }
// Collision's accessors need collider to be set, since they dereference it untested.
Transform& Collision::transform() const { return collider->transform(); }
const std::string& Collision::name() const { return collider->gameObject().name(); }
const std::string& Collision::tag() const { return collider->gameObject().tag(); }
bool Collision::compareTag(std::string_view t) const { return collider->gameObject().compareTag(t); }

// Null means either that nothing was hit or that the collider hit has no body.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

} // namespace engine
