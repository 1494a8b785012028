/*
 * Keeps the boxes of Bullet's broadphase in flat arrays, along with each object's layers. refresh
 * compares a stamp of counters with the last one and rebuilds only when they differ; listAnew then
 * picks the entries that one mask can meet. Entries, reach and layers share one index, and the
 * lists store that index, so all of them must change together.
 */
#include "engine/physics/detail/QueryIndex.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <cstdio>
#include <cstdlib>

namespace engine::physics_detail {

namespace {

// Exact comparison works because the stored boxes are plain copies of the leaf volumes.
bool sameBox(const btDbvtVolume& a, const btDbvtVolume& b) {
    for (int i = 0; i < 3; ++i)
        if (a.Mins()[i] != b.Mins()[i] || a.Maxs()[i] != b.Maxs()[i]) return false;
    return true;
}

// The & 31 keeps the shift below 32, so layer 33 would share bit 1 with layer 1. A null collider
// gives no bits and no mask selects it.
uint32_t layerBit(const Collider* c) { return c ? 1u << (c->gameObject().layer() & 31) : 0u; }

} // namespace

uint32_t QueryIndex::layersOf(const Proxy& p) {
    if (p.kind != Proxy::Body || !p.body) return layerBit(p.collider);
    // A body gathers the bits of all its attached colliders: layers 0 and 3 give 9. A matching
    // mask says only that some collider of the body is on a wanted layer.
    uint32_t layers = 0;
    for (const Collider* c : p.body->slot().attached)
        layers |= layerBit(c);
    return layers;
}

// One counter is not enough: swapping an object for another keeps the object count but moves
// m_gid, while a layer change shows in the GameObject count.
QueryIndex::Stamp QueryIndex::stampOf(const btCollisionWorld& world, const btDbvtBroadphase& bp) {
    return Stamp{world.getNumCollisionObjects(),
                 bp.m_gid,
                 bp.m_pid,
                 bp.m_stageCurrent,
                 bp.m_sets[0].m_leaves,
                 bp.m_sets[1].m_leaves,
                 bp.m_updates_done,
                 GameObject::layerChanges()};
}

void QueryIndex::rebuild(const btCollisionWorld& world, bool sameObjects) {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    // Made every step or so: written in place rather than appended.
    const size_t most = size_t(objects.size());
    entries_.resize(most);
    reach_.resize(most);
    size_t n = 0;
    for (size_t i = 0; i < most; ++i) {
        btCollisionObject* o = objects[int(i)];
        const Proxy* p = static_cast<const Proxy*>(o->getUserPointer());
        auto* handle = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
        if (!p || !handle || !handle->leaf) continue;
        const btDbvtVolume& box = handle->leaf->volume;
        entries_[n] = Entry{box, o, p, p->kind, p->body};
        reach_[n++] = Reach{box.Mins().z(), box.Maxs().z(), box.Mins().x(), box.Maxs().x()};
    }
    // Skipped objects leave no gap: of five objects, one without a leaf, four fill slots 0 to 3
    // and the spare slot is cut off here.
    entries_.resize(n);
    reach_.resize(n);
    // Where only boxes moved, the layers and the lists of each mask still hold.
    if (sameObjects && layers_.size() == n) return;
    layers_.resize(n);
    for (size_t i = 0; i < n; ++i)
        layers_[i] = layersOf(*entries_[i].proxy);
    // Drops every list, since their indexes may no longer fit the entries, but keeps the storage
    // for listAnew to refill.
    listed_ = 0;
}

const std::vector<uint32_t>* QueryIndex::listAnew(uint32_t mask, bool ignoreTriggers) {
    // With kListsKept lists in use the caller gets null and must manage without one.
    if (listed_ == kListsKept) return nullptr;
    if (lists_.size() == listed_) lists_.emplace_back();
    List& list = lists_[listed_++];
    list.mask = mask;
    list.ignoreTriggers = ignoreTriggers;
    list.entries.clear();
    // Mask 4 over entries with layers 1, 4 and 6 lists indexes 1 and 2.
    for (size_t i = 0, n = entries_.size(); i < n; ++i)
        if ((layers_[i] & mask) && !(ignoreTriggers && entries_[i].kind == Proxy::Trigger))
            list.entries.push_back(uint32_t(i));
    return &list.entries;
}

// Whether the entries still say what the world says, object by object, and the lists of each
// mask what the entries say.
bool QueryIndex::matches(const btCollisionWorld& world) const {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    size_t next = 0;
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const Proxy* p = static_cast<const Proxy*>(o->getUserPointer());
        auto* handle = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
        if (!p || !handle || !handle->leaf) continue;
        if (next == entries_.size()) return false;
        const size_t at = next++;
        const Entry& e = entries_[at];
        if (e.object != o || e.proxy != p || e.kind != p->kind || e.body != p->body ||
            !sameBox(e.box, handle->leaf->volume) || layers_[at] != layersOf(*p))
            return false;
    }
    if (next != entries_.size()) return false;
    for (size_t k = 0; k < listed_; ++k) {
        const List& list = lists_[k];
        size_t at = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!(layers_[i] & list.mask) || (list.ignoreTriggers && entries_[i].kind == Proxy::Trigger))
                continue;
            if (at == list.entries.size() || list.entries[at++] != i) return false;
        }
        if (at != list.entries.size()) return false;
    }
    return true;
}

QueryIndex& QueryIndex::refresh(const btCollisionWorld& world, const btDbvtBroadphase& broadphase) {
    const Stamp now = stampOf(world, broadphase);
    if (now != stamp_) {
        // Must precede the next line, which overwrites the stamp being compared.
        const bool sameObjects = now.sameObjects(stamp_);
        stamp_ = now;
        rebuild(world, sameObjects);
    }
#ifndef NDEBUG
    // A change Bullet's counters or the layer count did not show would leave queries testing old
    // boxes or passing over objects on their layers.
    if (!matches(world)) {
        std::fputs("Physics: the query index missed a change of the world\n", stderr);
        std::abort();
    }
#endif
    return *this;
}

} // namespace engine::physics_detail
