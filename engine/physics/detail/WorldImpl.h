#pragma once
// The inside of the physics world, shared by its parts: bodies and colliders built
// (PhysicsBuild.cpp) and kept in step with the game (PhysicsSync.cpp), contact and trigger reports
// (PhysicsContacts.cpp, with the overlap tests of trigger pairs in PhysicsTriggers.cpp), ray and
// overlap queries (PhysicsQueries.cpp), and the world itself (PhysicsWorld.cpp). Engine-internal.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Broadphase.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/QueryIndex.h"
#include "engine/physics/detail/TriggerOverlap.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::physics_detail {

// Contacts count while the surfaces are this close; Bullet keeps points a little apart as well.
inline constexpr float kContactSlop = 0.01f;
// A kinematic body moved farther than this in one step was placed, not driven: no push.
inline constexpr float kTeleportDistance = 10.f;
inline constexpr float kMaxRay = 1e6f;

inline Proxy* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
}

inline uint64_t pairKey(const Collider& a, const Collider& b) {
    uint32_t x = a.slot().serial, y = b.slot().serial;
    if (x > y) std::swap(x, y);
    return (uint64_t(x) << 32) | y;
}

inline bool isDynamic(const Proxy& p) { return p.body && !p.body->isKinematic(); }

// An object placed at NaN or infinity keeps its last good pose in the physics world.
inline bool finitePose(const btTransform& t, const GameObject& go) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    if (std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.w()))
        return true;
    log("Physics: " + go.name() + " was placed at a non-finite position; its body stays where it was");
    return false;
}

// Whether a pair of two bodies built of parts holds no contacts and stands apart: Bullet would
// only find again that no part of one reaches the other, and leave everything as it was.
bool idleCompoundPair(const btBroadphasePair& pair, const btCollisionObject& o0, const btCollisionObject& o1);

// ---------------------------------------------------------------- Bullet hooks

struct Dispatcher : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* c) : btCollisionDispatcher(c) {}
    PhysicsWorld::Impl* impl = nullptr;
};

// A kinematic body of the world has its turn worked out before anything reads it.
inline void settleSpin(const btCollisionObject* o) {
    if (!o || !o->isKinematicObject()) return;
    if (const Proxy* p = proxyOf(o); p && p->kind == Proxy::Body)
        static_cast<Body*>(const_cast<btCollisionObject*>(o))->settleSpin();
}

struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void saveKinematicState(btScalar step) override;
};

// Kinematic bodies it pushes against have their turn worked out first.
struct Solver : btSequentialImpulseConstraintSolver {
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* draw,
                        btDispatcher* dispatcher) override;
};

// Whether some layer of one side meets some layer of the other under the layer matrix.
inline bool layersMeet(uint32_t a, uint32_t b, const uint32_t (&ignore)[32]) {
    for (uint32_t m = a; m; m &= m - 1)
        if (b & ~ignore[std::countr_zero(m)]) return true;
    return false;
}

// Structural rules: parts of one body never meet, scenery never meets scenery, a trigger needs a
// body on one side, and solid contacts need a dynamic body on one side. Objects on layers that
// ignore each other are never paired either, so a road-long trigger that only the player's car
// sets off costs nothing for the traffic and bullets inside it.
struct PairFilter : btOverlapFilterCallback {
    const uint32_t (*layerIgnore)[32] = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = proxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = proxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
        if (a->body && a->body == b->body) return false;
        if (layerIgnore && a->layers && b->layers && !layersMeet(a->layers, b->layers, *layerIgnore))
            return false;
        if (a->kind == Proxy::Trigger || b->kind == Proxy::Trigger) return a->body || b->body;
        return isDynamic(*a) || isDynamic(*b);
    }
};

} // namespace engine::physics_detail

namespace engine {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::Dispatcher;
using physics_detail::PairFilter;

struct PhysicsWorld::Impl {
    PhysicsWorld* self = nullptr;
    // Live trigger pairs; Bullet's pair cache owns them, so this outlives the Bullet world.
    physics_detail::TriggerPair::Registry triggerPairs;
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    physics_detail::Broadphase broadphase;
    physics_detail::Solver solver;
    physics_detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    Vector3 gravity{0.f, -9.81f, 0.f};

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> dirtyColliders;
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<float> scratchKey;

    uint32_t layerIgnore[32] = {};
    // Layers let meet again since the last step: their objects look for partners anew.
    uint32_t layersFreed = 0;
    std::unordered_set<uint64_t> ignorePairs;

    struct RawPoint {
        Vector3 onA, onB, normalOnB;
        float distance;
        float impulse;
        bool firstIsBody0;
    };
    struct Pair {
        Ref<Collider> a, b; // a has the lower serial
        uint64_t key = 0;
        bool trigger = false;
        bool entered = false;
        long long lastSeen = -1;
        std::vector<RawPoint> points;
    };
    std::vector<Pair> pairs;
    std::unordered_map<uint64_t, size_t> pairIndex;
    long long stepNo = 0;

    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        uint64_t key;
        size_t slot; // where the pair stood in `pairs` when the report was made
        // Held only by exits, whose pair is gone; the others reach their colliders through the
        // live pair.
        Ref<Collider> a, b;
        std::vector<RawPoint> points;
    };
    std::vector<Event> events;
    bool delivering = false;

    Impl();

    // ------------------------------------------------------------ filtering

    bool collidersAllowed(const Collider& a, const Collider& b) const;

    // Whether two collision objects may push each other: some collider of one and some collider
    // of the other are allowed to touch.
    bool objectsAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const;
    // The same, asked of the colliders behind each side.
    bool collidersMeet(const physics_detail::Proxy& p0, const physics_detail::Proxy& p1) const;

    // Trigger pairs of boxes and spheres get an overlap test instead of contact generation.
    static bool wantsTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1);
    static physics_detail::TriggerPair* triggerPairOf(const btBroadphasePair& pair);

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);

    // ------------------------------------------------------------ building

    void queue(Collider& c);
    void queue(Rigidbody& b);

    Rigidbody* findBody(Collider& c) const;

    void attach(Collider& c, Rigidbody* body);

    static unsigned long long localVersion(const Collider& c, const Rigidbody& body);

    void dropStandalone(ColliderSlot& s);

    void rebuildCollider(Collider& c);

    void removeBodyFromWorld(BodySlot& s);

    void freePartShapes(BodySlot& s);

    void rebuildBody(Rigidbody& rb);

    void applyBodySettings(Rigidbody& rb);

    float self_fixedDelta() const;

    void flush();

    // ------------------------------------------------------------ stepping

    // Game moves and edits since the last step reach Bullet.
    void syncFromGame();

    // A collider moved, turned or scaled on its body by the game (a sensor or bumper on a child
    // object): a riding trigger or a part of a compound shape is moved in place, anything else is
    // built again.
    void followWithinBody(Collider& c);

    // Scenery that moves into resting bodies wakes them, or they would sleep through it.
    void wakeAround(btCollisionObject& o);
    // A standalone trigger moved by the game: its broadphase box follows (see Broadphase::moveTrigger).
    void moveTriggerBox(btCollisionObject& o);

    void placeRidingTriggers();

    // A collider's object moved to another layer: its Bullet object shows the new layers and,
    // as the layers it may meet changed, looks for partners anew.
    void relayer(Collider& c);
    // The layers of a body's solid colliders.
    static uint32_t bodyLayers(const Rigidbody& rb);
    // Drops and remakes the object's broadphase pairs, as after a change of the layers it may meet.
    void repair(btCollisionObject& o);
    // Objects on layers let meet again look for partners anew.
    void repairFreedLayers();

    // Where a body will be during collision detection of the coming step.
    btTransform frameFor(Rigidbody* rb);

    void writeBack();

    // ------------------------------------------------------------ contacts

    // Contacts and overlaps of the step just taken, per pair.
    void gather();

    // The pair of a and b seen touching this step (made on first touch); null when they may not.
    Pair* touched(Collider* ca, Collider* cb, bool trigger);

    void removePairAt(size_t i);

    static Vector3 bodyVelocity(Rigidbody* rb);

    Collision makeCollision(Collider& self, Collider& other, bool selfIsA, const std::vector<RawPoint>& pts);

    // Whether some component of the collider's object or of its body's object takes `hook` reports.
    static bool hasReceivers(Collider& self, uint32_t hook);

    // Whether the collider's objects had any component that takes `hook`.
    template <class Fn> static bool forReceivers(Collider& self, uint32_t hook, Fn&& fn);

    // Whether any component was there to take the report.
    bool deliverSide(Phase phase, bool trigger, uint32_t hook, Collider& self, Collider& other, bool selfIsA,
                     const std::vector<RawPoint>& pts);

    bool pairLive(uint64_t key) const { return pairIndex.count(key) != 0; }

    // The live pair a report is about, or null once it has ended.
    Pair* livePair(const Event& e);

    void deliver(Event& e);

    void deliverAll();

    // A collider leaves: every pair it was in ends now, with exit reports where it was touching.
    void endPairsOf(Collider& c);

    // ------------------------------------------------------------ queries

    bool queryAccepts(const Collider* c, int mask, QueryTriggerInteraction triggers) const;
    physics_detail::QueryIndex queryIndex;
};

} // namespace engine
