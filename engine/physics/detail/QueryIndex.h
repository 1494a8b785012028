#pragma once
// What ray and overlap walks read of each collision object, side by side in the world's order: its
// box in Bullet's tree and what it stands for. Made anew whenever Bullet's broadphase shows any
// change that could move a box, add an object or drop one. Engine-internal.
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

    // Brings the entries up to date with the world; objects without a box or a proxy are left out,
    // as every query skips them.
    const QueryIndex& refresh(const btCollisionWorld& world, const btDbvtBroadphase& broadphase);

    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    const Reach* reach() const { return reach_.data(); }
    // The entries of solid objects, in order: the walks of queries that ignore triggers.
    const std::vector<uint32_t>& solids() const { return solids_; }

    // Calls visit(i) for every entry a query may take, in the world's order, while it returns true.
    template <class Visit> void walk(bool ignoreTriggers, Visit&& visit) const {
        if (ignoreTriggers) {
            for (uint32_t i : solids_)
                if (!visit(size_t(i))) return;
            return;
        }
        for (size_t i = 0, n = entries_.size(); i < n; ++i)
            if (!visit(i)) return;
    }

private:
    // Bullet's counters that move with every box update, object made or removed and tree pass.
    struct Stamp {
        int objects = -1, made = 0, passes = 0, stage = 0, leaves0 = 0, leaves1 = 0;
        unsigned updates = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const btCollisionWorld& world, const btDbvtBroadphase& broadphase);
    void rebuild(const btCollisionWorld& world);
    bool matches(const btCollisionWorld& world) const;

    Stamp stamp_;
    std::vector<Entry> entries_;
    std::vector<Reach> reach_;
    std::vector<uint32_t> solids_;
};

} // namespace engine::physics_detail
