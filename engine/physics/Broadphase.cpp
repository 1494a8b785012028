// The broadphase's sweep for what a moved box overlaps (see detail/Broadphase.h).
#include "engine/physics/detail/Broadphase.h"

#include "engine/core/Log.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

namespace {

// The moved box against four copied boxes at once: a bit per lane that overlaps it, by the same
// inclusive compares as the tree's.
struct Probe {
#if defined(__SSE2__)
    static_assert(sizeof(btScalar) == sizeof(float), "the packed boxes are four floats wide");
#endif
    Probe(const btVector3& lo, const btVector3& hi)
#if defined(__SSE2__)
        : zlo(_mm_set1_ps(lo.z())), zhi(_mm_set1_ps(hi.z())), xlo(_mm_set1_ps(lo.x())),
          xhi(_mm_set1_ps(hi.x())), ylo(_mm_set1_ps(lo.y())), yhi(_mm_set1_ps(hi.y())) {
    }
    unsigned meets(const auto& b) const {
        const __m128 alongRoad =
            _mm_and_ps(_mm_cmple_ps(_mm_load_ps(b.zlo), zhi), _mm_cmpge_ps(_mm_load_ps(b.zhi), zlo));
        if (!_mm_movemask_ps(alongRoad)) return 0;
        const __m128 across =
            _mm_and_ps(_mm_cmple_ps(_mm_load_ps(b.xlo), xhi), _mm_cmpge_ps(_mm_load_ps(b.xhi), xlo));
        const __m128 up =
            _mm_and_ps(_mm_cmple_ps(_mm_load_ps(b.ylo), yhi), _mm_cmpge_ps(_mm_load_ps(b.yhi), ylo));
        return unsigned(_mm_movemask_ps(_mm_and_ps(alongRoad, _mm_and_ps(across, up))));
    }
    __m128 zlo, zhi, xlo, xhi, ylo, yhi;
#else
        : lo(lo), hi(hi) {
    }
    unsigned meets(const auto& b) const {
        unsigned lanes = 0;
        for (unsigned l = 0; l < 4; ++l)
            if (b.zlo[l] <= hi.z() && b.zhi[l] >= lo.z() && b.xlo[l] <= hi.x() && b.xhi[l] >= lo.x() &&
                b.ylo[l] <= hi.y() && b.yhi[l] >= lo.y())
                lanes |= 1u << l;
        return lanes;
    }
    btVector3 lo, hi;
#endif
};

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
    entries_.push_back(Entry{p, DYNAMIC_SET});
    if (boxes_.size() * 4 < entries_.size()) {
        boxes_.emplace_back();
        for (size_t i = entries_.size() - 1; i < boxes_.size() * 4; ++i)
            clearLane(i);
    }
    copyBox(*p);
    return p;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (auto it = slots_.find(static_cast<btDbvtProxy*>(proxy)); it != slots_.end()) {
        const size_t i = it->second;
        slots_.erase(it);
        const size_t last = entries_.size() - 1;
        if (i != last) {
            entries_[i] = entries_.back();
            slots_[entries_[i].proxy] = i;
            setLane(i, *entries_[i].proxy);
        }
        entries_.pop_back();
        clearLane(last);
        if (entries_.size() + 4 <= boxes_.size() * 4) boxes_.pop_back();
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void Broadphase::copyBox(const btDbvtProxy& proxy) {
    const size_t i = slots_.at(&proxy);
    entries_[i].set = proxy.stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET;
    setLane(i, proxy);
}

void Broadphase::setLane(size_t i, const btDbvtProxy& proxy) {
    Boxes& b = boxes_[i / 4];
    const size_t l = i % 4;
    const btDbvtVolume& v = proxy.leaf->volume;
    b.zlo[l] = v.Mins().z();
    b.zhi[l] = v.Maxs().z();
    b.xlo[l] = v.Mins().x();
    b.xhi[l] = v.Maxs().x();
    b.ylo[l] = v.Mins().y();
    b.yhi[l] = v.Maxs().y();
}

void Broadphase::clearLane(size_t i) {
    Boxes& b = boxes_[i / 4];
    const size_t l = i % 4;
    const btScalar none = std::numeric_limits<btScalar>::quiet_NaN();
    b.zlo[l] = b.zhi[l] = b.xlo[l] = b.xhi[l] = b.ylo[l] = b.yhi[l] = none;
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

void Broadphase::moveTrigger(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
    if (proxy.leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax))) {
        setAabb(&proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    const btVector3 went = ((aabbMin + aabbMax) - (proxy.m_aabbMin + proxy.m_aabbMax)) * btScalar(0.5);
    if (went.length2() > kLongestStride * kLongestStride) { // placed, not flying: boxed tight
        setAabb(&proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    const btVector3 ahead = went * kStretchSteps;
    btVector3 lo = aabbMin, hi = aabbMax;
    lo.setMin(aabbMin + ahead);
    hi.setMax(aabbMax + ahead);
    setAabb(&proxy, lo, hi, dispatcher);
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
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
    for (size_t i = 0; i < boxes_.size() * 4; ++i) {
        const Boxes& b = boxes_[i / 4];
        const size_t l = i % 4;
        if (i >= entries_.size()) {
            if (!std::isnan(b.zlo[l]) || !std::isnan(b.zhi[l])) {
                log("Physics: the broadphase's copy of a tree box is out of date");
                std::abort();
            }
            continue;
        }
        const Entry& e = entries_[i];
        const btDbvtVolume& v = e.proxy->leaf->volume;
        if (b.zlo[l] != v.Mins().z() || b.zhi[l] != v.Maxs().z() || b.xlo[l] != v.Mins().x() ||
            b.xhi[l] != v.Maxs().x() || b.ylo[l] != v.Mins().y() || b.yhi[l] != v.Maxs().y() ||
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
    const Probe probe(lo, hi);
    const Boxes* boxes = boxes_.data();
    const Entry* entries = entries_.data();
    const size_t blocks = boxes_.size();
    for (size_t block = 0; block < blocks; ++block) {
        for (unsigned lanes = probe.meets(boxes[block]); lanes; lanes &= lanes - 1) {
            const Entry& e = entries[block * 4 + size_t(std::countr_zero(lanes))];
            if (e.proxy == &moved) continue;
            ++met[e.set];
            if (cache.needsBroadphaseCollision(e.proxy, &moved) && !cache.findPair(e.proxy, &moved))
                fresh_[e.set].push_back(e.proxy);
        }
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
