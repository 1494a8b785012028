// The broadphase's sweep for what a moved box overlaps (see detail/Broadphase.h).
#include "engine/physics/detail/Broadphase.h"

#include "engine/core/Log.h"

#include <cstdlib>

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
    auto* p = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    slots_.emplace(p, entries_.size());
    entries_.push_back(Entry{0, 0, 0, 0, 0, 0, p, DYNAMIC_SET});
    copyBox(*p);
    return p;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (auto it = slots_.find(static_cast<btDbvtProxy*>(proxy)); it != slots_.end()) {
        const size_t i = it->second;
        slots_.erase(it);
        if (i + 1 != entries_.size()) {
            entries_[i] = entries_.back();
            slots_[entries_[i].proxy] = i;
        }
        entries_.pop_back();
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void Broadphase::copyBox(const btDbvtProxy& proxy) {
    Entry& e = entries_[slots_.at(&proxy)];
    const btDbvtVolume& v = proxy.leaf->volume;
    e.zlo = v.Mins().z();
    e.zhi = v.Maxs().z();
    e.xlo = v.Mins().x();
    e.xhi = v.Maxs().x();
    e.ylo = v.Mins().y();
    e.yhi = v.Maxs().y();
    e.set = proxy.stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET;
}

void Broadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    // Bullet puts the box anew into the dynamic tree (and looks for new overlaps) when it leaves
    // the fixed tree or its loose box there, and counts each such put; nothing else changes a box.
    const bool wasFixed = proxy->stage == STAGECOUNT;
    const unsigned done = m_updates_done;
    const bool sweep = !m_deferedcollide && entries_.size() <= kSweepLimit;
    // With the search held back Bullet does all the rest.
    m_deferedcollide = m_deferedcollide || sweep;
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    if (sweep) m_deferedcollide = false;
    if (!wasFixed && m_updates_done == done) return;
    copyBox(*proxy);
    if (sweep) collideMoved(*proxy);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The boxes of the stage that comes round go over to the fixed tree, boxed tight.
    settling_.clear();
    for (const btDbvtProxy* p = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT]; p; p = p->links[1])
        settling_.push_back(p);
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    for (const btDbvtProxy* p : settling_)
        copyBox(*p);
}

void Broadphase::collideMoved(btDbvtProxy& moved) {
#ifndef NDEBUG
    for (const Entry& e : entries_) {
        const btDbvtVolume& v = e.proxy->leaf->volume;
        if (e.zlo != v.Mins().z() || e.zhi != v.Maxs().z() || e.xlo != v.Mins().x() ||
            e.xhi != v.Maxs().x() || e.ylo != v.Mins().y() || e.yhi != v.Maxs().y() ||
            e.set != (e.proxy->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET)) {
            log("Physics: the broadphase's copy of a tree box is out of date");
            std::abort();
        }
    }
#endif
    // A leaf meets the box exactly when the tree walk would reach it: every node's box holds the
    // boxes below it. The compares are the tree's own, in another order.
    auto& cache = static_cast<btHashedOverlappingPairCache&>(*m_paircache);
    const btVector3 lo = moved.leaf->volume.Mins(), hi = moved.leaf->volume.Maxs();
    int met[2] = {0, 0};
    fresh_[0].clear();
    fresh_[1].clear();
    for (const Entry& e : entries_) {
        if (!(e.zlo <= hi.z() && e.zhi >= lo.z() && e.xlo <= hi.x() && e.xhi >= lo.x() && e.ylo <= hi.y() &&
              e.yhi >= lo.y()) ||
            e.proxy == &moved)
            continue;
        ++met[e.set];
        if (cache.needsBroadphaseCollision(e.proxy, &moved) && !cache.findPair(e.proxy, &moved))
            fresh_[e.set].push_back(e.proxy);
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
