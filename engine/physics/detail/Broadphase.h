#pragma once
// Bullet's two-tree broadphase with one part done more cheaply. When a box leaves its loose place
// in a tree (a round flying at the car does so every step), Bullet walks both trees for what it
// now overlaps, and the road-long boxes of the road, rails and barriers put most of each tree in
// the way of any walk. Up to a few hundred objects, a sweep over every object's tree box finds the
// same boxes for less. Bullet still moves the boxes and keeps its counters; the pairs made, their
// order in the pair cache and the count the cache's clean-up reads stay exactly as the walks leave
// them. Engine-internal.
#include "engine/physics/detail/Bullet.h"

#include <cstddef>
#include <vector>

namespace engine::physics_detail {

struct Broadphase final : btDbvtBroadphase {
    // Past this many objects the trees' walks cost less than a sweep.
    static constexpr size_t kSweepLimit = 256;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    // What Bullet's walks of both trees do for a box put anew into the dynamic tree.
    void collideMoved(btDbvtProxy& moved);

    std::vector<btDbvtProxy*> proxies_;
    std::vector<btDbvtProxy*> fresh_[2]; // per tree: boxes met that are not paired yet
};

} // namespace engine::physics_detail
