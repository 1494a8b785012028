/*
 * Switches two line objects on when a contact starts and off when one ends, with the show helper
 * skipping a line that is not set.
 */
#include "game/world/CollisionLines.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace {
bool warns(const engine::GameObject& go) { return go.compareTag("Wall") || go.compareTag("Civilian"); }
void show(engine::Ref<engine::GameObject>& ref, bool on) {
    if (auto* go = ref.get()) go->setActive(on);
}
} // namespace

void CollisionLines::onTriggerEnter(engine::Collider& other) {
    if (!warns(other.gameObject())) return;
    show(Line1, true);
    show(Line2, true);
}

void CollisionLines::onCollisionEnter(const engine::Collision& collision) {
    if (collision.collider && warns(collision.collider->gameObject())) show(Line1, true);
    show(Line2, true);
}

// Both exit handlers call this without looking at tags, so a single exit hides both lines.
void CollisionLines::hideBoth() {
    show(Line1, false);
    show(Line2, false);
}
