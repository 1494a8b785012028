#include "engine/physics/detail/QueryIndex.h"

#include <cstdio>
#include <cstdlib>

namespace engine::physics_detail {

namespace {

bool sameBox(const btDbvtVolume& a, const btDbvtVolume& b) {
    for (int i = 0; i < 3; ++i)
        if (a.Mins()[i] != b.Mins()[i] || a.Maxs()[i] != b.Maxs()[i]) return false;
    return true;
}

} // namespace

QueryIndex::Stamp QueryIndex::stampOf(const btCollisionWorld& world, const btDbvtBroadphase& bp) {
    return Stamp{
        world.getNumCollisionObjects(), bp.m_gid,         bp.m_pid, bp.m_stageCurrent, bp.m_sets[0].m_leaves,
        bp.m_sets[1].m_leaves,          bp.m_updates_done};
}

void QueryIndex::rebuild(const btCollisionWorld& world) {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    // Made every step or so: written in place rather than appended.
    const size_t most = size_t(objects.size());
    entries_.resize(most);
    reach_.resize(most);
    solids_.resize(most);
    size_t n = 0, solid = 0;
    for (size_t i = 0; i < most; ++i) {
        btCollisionObject* o = objects[int(i)];
        const Proxy* p = static_cast<const Proxy*>(o->getUserPointer());
        auto* handle = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
        if (!p || !handle || !handle->leaf) continue;
        const btDbvtVolume& box = handle->leaf->volume;
        if (p->kind != Proxy::Trigger) solids_[solid++] = uint32_t(n);
        entries_[n] = Entry{box, o, p, p->kind, p->body};
        reach_[n++] = Reach{box.Mins().z(), box.Maxs().z(), box.Mins().x(), box.Maxs().x()};
    }
    entries_.resize(n);
    reach_.resize(n);
    solids_.resize(solid);
}

// Whether the entries still say what the world says, object by object.
bool QueryIndex::matches(const btCollisionWorld& world) const {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    size_t next = 0;
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const Proxy* p = static_cast<const Proxy*>(o->getUserPointer());
        auto* handle = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
        if (!p || !handle || !handle->leaf) continue;
        if (next == entries_.size()) return false;
        const Entry& e = entries_[next++];
        if (e.object != o || e.proxy != p || e.kind != p->kind || e.body != p->body ||
            !sameBox(e.box, handle->leaf->volume))
            return false;
    }
    return next == entries_.size();
}

const QueryIndex& QueryIndex::refresh(const btCollisionWorld& world, const btDbvtBroadphase& broadphase) {
    const Stamp now = stampOf(world, broadphase);
    if (now != stamp_) {
        stamp_ = now;
        rebuild(world);
        return *this;
    }
#ifndef NDEBUG
    // A change Bullet's counters did not show would leave queries testing old boxes.
    if (!matches(world)) {
        std::fputs("Physics: the query index missed a change of the world\n", stderr);
        std::abort();
    }
#endif
    return *this;
}

} // namespace engine::physics_detail
