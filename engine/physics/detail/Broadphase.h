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
#include <unordered_map>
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
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // A trigger of its own moved by the game. One that leaves its box in the tree (a round flies
    // farther than its size every step) gets a box stretched along the way it went, so the next
    // steps fit in it instead of each putting it anew in the tree and sweeping for it. The proxy
    // keeps the tight box, which trigger tests read; the shapes decide every report.
    static constexpr btScalar kStretchSteps = 10;
    static constexpr btScalar kLongestStride = 2; // a longer move in one step is a placement
    void moveTrigger(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                     btDispatcher* dispatcher);

private:
    // The tree boxes of four objects side by side, so one compare tests four of them; the road's
    // length first, where most boxes are passed over. A lane without an object holds NaN, which
    // no compare lets through.
    struct alignas(16) Boxes {
        btScalar zlo[4], zhi[4], xlo[4], xhi[4], ylo[4], yhi[4];
    };
    struct Entry {
        btDbvtProxy* proxy;
        int set; // which tree holds it
    };

    // The copy of the proxy's tree box, taken again after Bullet changed it.
    void copyBox(const btDbvtProxy& proxy);
    void setLane(size_t i, const btDbvtProxy& proxy);
    void clearLane(size_t i);
    // What Bullet's walks of both trees do for a box put anew into the dynamic tree.
    void collideMoved(btDbvtProxy& moved);

    std::vector<Entry> entries_;
    std::vector<Boxes> boxes_; // entry i in lane i % 4 of boxes_[i / 4]
    std::unordered_map<const btDbvtProxy*, size_t> slots_;
    std::vector<btDbvtProxy*> fresh_[2];       // per tree: boxes met that are not paired yet
    std::vector<const btDbvtProxy*> settling_; // boxes going over to the fixed tree this step
};

} // namespace engine::physics_detail
