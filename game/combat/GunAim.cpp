/*
 * Each frame picks a target, estimates its velocity from how far its aim point moved since the
 * previous frame, and turns the gun at a limited rate toward the point ahead of it. The list of
 * tagged objects is refreshed only at intervals, but it is ranked by current distance every frame.
 * lastAt_ and aimedAt carry the aim point and target over from one frame to the next, so both must
 * be updated after the velocity is worked out.
 */
#include "game/combat/GunAim.h"

#include "engine/physics/BoxCollider.h"

#include <typeinfo>

namespace {
// Where to aim at a target: the middle of its body, not the point it stands on.
engine::Vector3 aimPoint(const engine::GameObject& target) {
    auto* body = target.getComponentInChildren<engine::Collider>();
    if (!body) return target.transform().position();
    // A box's bounds are centred on its own centre: the corners need not be worked out.
    if (typeid(*body) == typeid(engine::BoxCollider)) {
        const auto& box = static_cast<const engine::BoxCollider&>(*body);
        return box.transform().transformPoint(box.center);
    }
    return body->bounds().center;
}
} // namespace

void GunAim::update() {
    auto* target = choose();
    const float dt = engine::Time::deltaTime();
    if (target) {
        // The target's speed, measured from frame to frame: the projectiles do not carry the car's.
        const engine::Vector3 at = aimPoint(*target);
        // A newly chosen target has no earlier point of its own: dividing the jump from the old
        // target's point would give a huge false speed.
        if (target == aimedAt.get() && dt > 0.f)
            targetVelocity_ = (at - lastAt_) / dt;
        else
            targetVelocity_ = {};
        lastAt_ = at;
    }
    if (aimedAt.get() != target) aimedAt = target;
    const engine::Transform* mount = transform().parent();
    const engine::Quaternion ahead = mount ? mount->rotation() : engine::Quaternion::identity();
    engine::Quaternion want = ahead;
    if (target) {
        engine::Vector3 to = lastAt_ - transform().position();
        // Leads by the flight time over the present distance: at 50 units and a projectile speed
        // of 100, the aim moves half a second of the target's travel ahead.
        if (projectileSpeed > 0.f) to = to + targetVelocity_ * (to.magnitude() / projectileSpeed);
        if (to.sqrMagnitude() > 1e-6f)
            want = engine::Quaternion::lookRotation(to, ahead * engine::Vector3::up());
    }
    // At 540 degrees per second and a 1/60 s frame the gun turns at most 9 degrees.
    transform().setRotation(engine::rotateTowards(transform().rotation(), want, turnSpeed * dt));
}

engine::GameObject* GunAim::choose() {
    if (engine::Time::time() >= nextSearch_) {
        nextSearch_ = engine::Time::time() + kSearchEvery;
        known_.clear();
        for (const auto& tag : TargetTag) {
            engine::findGameObjectsWithTag(tag, found_);
            for (auto* go : found_)
                known_.emplace_back(go);
        }
    }
    const engine::Transform* mount = transform().parent();
    const engine::Vector3 forward = mount ? mount->forward() : engine::Vector3::forward();
    const engine::Vector3 from = transform().position();
    if (arc_.degrees() != arc) arc_ = engine::AngleLimit(arc);
    engine::GameObject* best = nullptr;
    float bestDistance = reach;
    for (const auto& ref : known_) {
        auto* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        const engine::Vector3 to = go->transform().position() - from;
        const float d = to.magnitude();
        // bestDistance starts at reach, so one test both limits the range and keeps the nearest.
        if (d > bestDistance || d < 1e-3f) continue;
        if (arc_.exceededBy(forward, to)) continue;
        best = go, bestDistance = d;
    }
    return best;
}
