#pragma once
// What ray and overlap walks read of each collision object, side by side in the world's order: its
// box in Bullet's tree and what it stands for. Made anew whenever Bullet's broadphase shows any
// change that could move a box, add an object or drop one. Engine-internal.
#include "engine/physics/detail/Bullet.h"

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

    // Each entry's box along the road, alone and packed, so a walk parts most objects from a
    // query by two compares without touching the rest of the entry.
    struct Span {
        btScalar lo, hi;
    };

    // Brings the entries up to date with the world; objects without a box or a proxy are left out,
    // as every query skips them.
    const QueryIndex& refresh(const btCollisionWorld& world, const btDbvtBroadphase& broadphase);

    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    const Span* along() const { return along_.data(); }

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
    std::vector<Span> along_;
};

} // namespace engine::physics_detail
