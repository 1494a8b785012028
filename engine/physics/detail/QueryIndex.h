#pragma once
// What ray and overlap walks read of each collision object, side by side in the world's order: its
// box in Bullet's tree, what it stands for and the layers of the colliders behind it. Made anew
// whenever Bullet's broadphase shows any change that could move a box, add an object or drop one;
// the layers are read again when objects come or go or any object changes layer. Engine-internal.
#include "engine/physics/detail/Bullet.h"

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

struct QueryIndex {
    struct Entry {
        btDbvtVolume box; // the object's box in the tree, as the tree's own walk tests it
        btCollisionObject* object = nullptr;
        const Proxy* proxy = nullptr;
        Proxy::Kind kind = Proxy::Static;
        const Rigidbody* body = nullptr;
    };

    // Each entry's box along and across the road, packed, so a walk parts most objects from a
    // query by a few compares without touching the rest of the entry.
    struct Reach {
        btScalar zlo, zhi, xlo, xhi;
    };

    // One bit per layer that some collider behind the proxy is on, as of now: a query skips the
    // objects with none of its layers. A body counts every collider attached to it.
    static uint32_t layersOf(const Proxy& p);

    // Brings the entries up to date with the world; objects without a box or a proxy are left out,
    // as every query skips them.
    QueryIndex& refresh(const btCollisionWorld& world, const btDbvtBroadphase& broadphase);

    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    const Reach* reach() const { return reach_.data(); }

    // Calls visit(i) for every entry with a layer in `mask` that a query may take, in the world's
    // order, while it returns true. The entries of a mask are listed on its first walk and kept
    // until objects come or go or change layer, so a gun looking for the player's car passes over
    // the road and the traffic without a look.
    template <class Visit> void walk(int mask, bool ignoreTriggers, Visit&& visit) {
        if (const std::vector<uint32_t>* listed = listFor(uint32_t(mask), ignoreTriggers)) {
            for (uint32_t i : *listed)
                if (!visit(size_t(i))) return;
            return;
        }
        // More masks in use than are kept listed: a walk over everything, by the packed layers.
        for (size_t i = 0, n = entries_.size(); i < n; ++i)
            if ((layers_[i] & uint32_t(mask)) && !(ignoreTriggers && entries_[i].kind == Proxy::Trigger))
                if (!visit(i)) return;
    }

private:
    // Bullet's counters that move with every box update, object made or removed and tree pass,
    // and the count of layer changes.
    struct Stamp {
        int objects = -1, made = 0, passes = 0, stage = 0, leaves0 = 0, leaves1 = 0;
        unsigned updates = 0;
        uint64_t layerChanges = 0;
        bool operator==(const Stamp&) const = default;
        // The same objects in the same order, on the same layers: only boxes may have moved.
        bool sameObjects(const Stamp& o) const {
            return objects == o.objects && made == o.made && layerChanges == o.layerChanges;
        }
    };
    // The entries of one mask, in order.
    struct List {
        uint32_t mask = 0;
        bool ignoreTriggers = false;
        std::vector<uint32_t> entries;
    };
    static constexpr size_t kListsKept = 8;

    static Stamp stampOf(const btCollisionWorld& world, const btDbvtBroadphase& broadphase);
    void rebuild(const btCollisionWorld& world, bool sameObjects);
    // The list of a mask, found among those kept; every query asks, so the look stays in line.
    const std::vector<uint32_t>* listFor(uint32_t mask, bool ignoreTriggers) {
        for (size_t k = 0; k < listed_; ++k)
            if (lists_[k].mask == mask && lists_[k].ignoreTriggers == ignoreTriggers)
                return &lists_[k].entries;
        return listAnew(mask, ignoreTriggers);
    }
    // Lists a mask not kept yet, or none where as many are kept as may be.
    const std::vector<uint32_t>* listAnew(uint32_t mask, bool ignoreTriggers);
    bool matches(const btCollisionWorld& world) const;

    Stamp stamp_;
    std::vector<Entry> entries_;
    std::vector<Reach> reach_;
    std::vector<uint32_t> layers_;
    std::vector<List> lists_; // the first `listed_` are up to date; the rest keep their storage
    size_t listed_ = 0;
};

} // namespace engine::physics_detail
