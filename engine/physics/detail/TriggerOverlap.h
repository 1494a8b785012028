#pragma once
// Trigger pairs only need to know whether the two volumes overlap, never where or how deep, so a
// pair whose sides are made of boxes and spheres skips Bullet's contact generation and manifolds:
// an exact overlap test per pair of parts says which parts are inside each other. Engine-internal.
#include "engine/physics/detail/Bullet.h"

#include <utility>
#include <vector>

namespace engine::physics_detail {

// Stands in Bullet's pair cache where a contact algorithm would, so the pair cache frees it with
// the pair. Keeps what the last test found until the pair is tested again: a pair that Bullet
// leaves untested (both sides at rest) keeps its overlap, as a manifold keeps its points.
struct TriggerPair final : btCollisionAlgorithm {
    using Registry = std::vector<TriggerPair*>;

    TriggerPair(const btCollisionAlgorithmConstructionInfo& ci, Registry& registry,
                const btCollisionObject* o0, const btCollisionObject* o1);
    ~TriggerPair() override;

    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                          const btDispatcherInfo&, btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

    // Tests the two objects as they stand now.
    void update();

    const btCollisionObject* body0;
    const btCollisionObject* body1;
    // Overlapping parts: the child index on each side (-1 for an object of one shape).
    std::vector<std::pair<int, int>> hits;

private:
    // The exact test of every pair of parts, once the objects' boxes meet.
    [[gnu::noinline]] void testParts();

    Registry* registry_;
    size_t slot_;
};

// Whether the object's shape is made only of what TriggerPair can test.
bool triggerTestable(const btCollisionObject& o);

// Exact overlap (touching counts) of two shapes at their world poses; both must be boxes or spheres.
bool shapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb);

} // namespace engine::physics_detail
