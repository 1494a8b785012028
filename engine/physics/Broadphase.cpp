// The broadphase's sweep for what a moved box overlaps (see detail/Broadphase.h).
#include "engine/physics/detail/Broadphase.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

// Bullet's own tree walk callback: every leaf met is offered to the pair cache and counted.
struct TreeCollider final : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    explicit TreeCollider(btDbvtBroadphase& b) : bp(b) {}
    void Process(const btDbvtNode* na, const btDbvtNode* nb) override {
        if (na == nb) return;
        bp.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(na->data),
                                           static_cast<btDbvtProxy*>(nb->data));
        ++bp.m_newpairs;
    }
    btDbvtBroadphase& bp;
};

} // namespace

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* dispatcher) {
    btBroadphaseProxy* p = btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
    proxies_.push_back(static_cast<btDbvtProxy*>(p));
    return p;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (auto it = std::find(proxies_.begin(), proxies_.end(), proxy); it != proxies_.end()) {
        *it = proxies_.back();
        proxies_.pop_back();
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void Broadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
    if (m_deferedcollide || proxies_.size() > kSweepLimit) {
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    // Bullet looks for new overlaps when the box leaves the fixed tree or is put anew into the
    // dynamic one, and counts each such put; with the search held back it does all the rest.
    const bool wasFixed = proxy->stage == STAGECOUNT;
    const unsigned done = m_updates_done;
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = false;
    if (wasFixed || m_updates_done != done) collideMoved(*proxy);
}

void Broadphase::collideMoved(btDbvtProxy& moved) {
    // A leaf meets the box exactly when the tree walk would reach it: every node's box holds the
    // boxes below it.
    auto& cache = static_cast<btHashedOverlappingPairCache&>(*m_paircache);
    const btDbvtVolume& box = moved.leaf->volume;
    int met[2] = {0, 0};
    fresh_[0].clear();
    fresh_[1].clear();
    for (btDbvtProxy* p : proxies_) {
        if (p == &moved || !Intersect(p->leaf->volume, box)) continue;
        const int set = p->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET;
        ++met[set];
        if (cache.needsBroadphaseCollision(p, &moved) && !cache.findPair(p, &moved)) fresh_[set].push_back(p);
    }
    // Bullet walks the fixed tree first. Pairs made by one walk stand in the cache in the walk's
    // order; when a walk would make more than one, the walk itself makes them.
    for (int set : {int(FIXED_SET), int(DYNAMIC_SET)}) {
        if (fresh_[set].size() > 1) {
            TreeCollider collider(*this);
            m_sets[set].collideTTpersistentStack(m_sets[set].m_root, moved.leaf, collider);
            continue;
        }
        m_newpairs += met[set];
        if (!fresh_[set].empty()) cache.addOverlappingPair(fresh_[set][0], &moved);
    }
}

} // namespace engine::physics_detail
