// Contacts and trigger overlaps: gathered per pair after each step and reported as enter, stay
// and exit to both sides.
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <new>

namespace engine {

using namespace physics_detail;

PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::touched(Collider* ca, Collider* cb, bool trigger) {
    if (!ca || !cb || ca == cb || !collidersAllowed(*ca, *cb)) return nullptr;
    uint64_t key = pairKey(*ca, *cb);
    auto it = pairIndex.find(key);
    if (it == pairIndex.end()) {
        Pair p;
        bool aFirst = ca->slot().serial < cb->slot().serial;
        p.a = aFirst ? ca : cb;
        p.b = aFirst ? cb : ca;
        p.key = key;
        p.trigger = trigger || ca->isTrigger || cb->isTrigger;
        it = pairIndex.emplace(key, pairs.size()).first;
        pairs.push_back(std::move(p));
    }
    Pair& p = pairs[it->second];
    if (p.lastSeen != stepNo) {
        p.lastSeen = stepNo;
        p.points.clear();
    }
    return &p;
}

void PhysicsWorld::Impl::gather() {
    ++stepNo;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const Proxy* p0 = proxyOf(o0);
        const Proxy* p1 = proxyOf(o1);
        if (!p0 || !p1) continue;
        bool trigger = p0->kind == Proxy::Trigger || p1->kind == Proxy::Trigger;
        // The points of one manifold nearly always join the same two colliders.
        Collider *lastA = nullptr, *lastB = nullptr;
        Pair* last = nullptr;
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            float d = pt.getDistance();
            if (trigger ? d > 0.f : d > kContactSlop) continue;
            Collider* ca = resolveCollider(o0, pt.m_index0);
            Collider* cb = resolveCollider(o1, pt.m_index1);
            if (!last || ca != lastA || cb != lastB) {
                last = touched(ca, cb, trigger); // may move the pairs: `last` is fetched anew
                lastA = ca;
                lastB = cb;
            }
            Pair* p = last;
            if (p && !p->trigger)
                p->points.push_back(RawPoint{ev(pt.getPositionWorldOnA()), ev(pt.getPositionWorldOnB()),
                                             ev(pt.m_normalWorldOnB), d, float(pt.getAppliedImpulse()),
                                             p->a.get() == ca});
        }
    }
    for (const TriggerPair* t : triggerPairs)
        for (auto [i0, i1] : t->hits)
            touched(resolveCollider(t->body0, i0), resolveCollider(t->body1, i1), true);
    for (size_t i = 0; i < pairs.size();) {
        Pair& p = pairs[i];
        if (p.lastSeen == stepNo) {
            events.push_back(Event{
                p.entered ? Phase::Stay : Phase::Enter, p.trigger, p.key, i, {}, {}, std::move(p.points)});
            p.points.clear();
            ++i;
            continue;
        }
        if (p.entered) events.push_back(Event{Phase::Exit, p.trigger, p.key, i, p.a, p.b, {}});
        removePairAt(i);
    }
}

void PhysicsWorld::Impl::removePairAt(size_t i) {
    pairIndex.erase(pairs[i].key);
    if (i + 1 != pairs.size()) {
        pairs[i] = std::move(pairs.back());
        pairIndex[pairs[i].key] = i;
    }
    pairs.pop_back();
}

Vector3 PhysicsWorld::Impl::bodyVelocity(Rigidbody* rb) {
    if (!rb || !rb->slot().body) return {};
    if (rb->isKinematic()) return ev(rb->slot().body->getLinearVelocity());
    return rb->slot().preStepVelocity;
}

Collision PhysicsWorld::Impl::makeCollision(Collider& self, Collider& other, bool selfIsA,
                                            const std::vector<RawPoint>& pts) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = bodyVelocity(c.rigidbody) - bodyVelocity(self.attachedRigidbody());
    for (const RawPoint& r : pts) {
        // r.firstIsBody0: the pair's `a` collider sat on Bullet's body 0.
        bool selfIsBody0 = selfIsA == r.firstIsBody0;
        ContactPoint cp;
        cp.point = (r.onA + r.onB) * 0.5f;
        cp.normal = selfIsBody0 ? r.normalOnB : -r.normalOnB;
        cp.separation = r.distance;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        c.impulse += cp.normal * r.impulse;
        c.contacts.push_back(cp);
    }
    return c;
}

// The objects whose components hear a collider's reports: its own, and its body's when that is
// another object.
static int receiverObjects(Collider& self, GameObject* (&owners)[2]) {
    owners[0] = &self.gameObject();
    // A collider in the world knows its body; one taken out by an earlier report looks it up.
    const ColliderSlot& s = self.slot();
    if (Rigidbody* rb = s.world ? s.body : self.attachedRigidbody())
        if (&rb->gameObject() != owners[0]) {
            owners[1] = &rb->gameObject();
            return 2;
        }
    return 1;
}

// The components of `g` that take `hook`, each told in turn while it is still there and switched on.
template <class Fn> [[gnu::noinline]] static void reportTo(GameObject& g, uint32_t hook, Fn& fn) {
    // Held by reference while the reports go out: a receiver may add, remove or destroy
    // components. Most objects have one or two receivers: those stay off the heap, and the
    // spare places are not even cleared.
    constexpr size_t kInline = 4;
    alignas(Ref<Component>) unsigned char place[kInline * sizeof(Ref<Component>)];
    struct InlineRefs {
        Ref<Component>* at;
        size_t n = 0;
        ~InlineRefs() {
            for (size_t k = 0; k < n; ++k)
                at[k].~Ref<Component>();
        }
    } inlineList{reinterpret_cast<Ref<Component>*>(place)};
    std::vector<Ref<Component>> more;
    size_t count = 0;
    for (auto& c : g.components())
        if (c->hooks() & hook) {
            if (count < kInline) {
                new (&inlineList.at[count]) Ref<Component>(c.get());
                ++inlineList.n;
            } else {
                more.emplace_back(c.get());
            }
            ++count;
        }
    for (size_t k = 0; k < count; ++k)
        if (Component* c = (k < kInline ? inlineList.at[k] : more[k - kInline]).get())
            if (c->isActiveAndEnabled()) fn(*c);
}

bool PhysicsWorld::Impl::hasReceivers(Collider& self, uint32_t hook) {
    GameObject* owners[2];
    int n = receiverObjects(self, owners);
    for (int i = 0; i < n; ++i)
        for (auto& c : owners[i]->components())
            if (c->hooks() & hook) return true;
    return false;
}

template <class Fn> bool PhysicsWorld::Impl::forReceivers(Collider& self, uint32_t hook, Fn&& fn) {
    GameObject* owners[2];
    int n = receiverObjects(self, owners);
    bool any = false;
    for (int i = 0; i < n; ++i) {
        // Most objects take none of a report: a first look says so without holding anything.
        for (auto& c : owners[i]->components())
            if (c->hooks() & hook) {
                reportTo(*owners[i], hook, fn);
                any = true;
                break;
            }
    }
    return any;
}

bool PhysicsWorld::Impl::deliverSide(Phase phase, bool trigger, uint32_t hook, Collider& self,
                                     Collider& other, bool selfIsA, const std::vector<RawPoint>& pts) {
    if (trigger) {
        return forReceivers(self, hook, [&](Component& c) {
            if (!other.alive()) return;
            switch (phase) {
            case Phase::Enter:
                c.onTriggerEnter(other);
                break;
            case Phase::Stay:
                c.onTriggerStay(other);
                break;
            case Phase::Exit:
                c.onTriggerExit(other);
                break;
            }
        });
    }
    if (!hasReceivers(self, hook)) return false;
    Collision col = makeCollision(self, other, selfIsA, pts);
    forReceivers(self, hook, [&](Component& c) {
        if (!other.alive()) return;
        switch (phase) {
        case Phase::Enter:
            c.onCollisionEnter(col);
            break;
        case Phase::Stay:
            c.onCollisionStay(col);
            break;
        case Phase::Exit:
            c.onCollisionExit(col);
            break;
        }
    });
    return true;
}

PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::livePair(const Event& e) {
    // Pairs only end while reports go out, and a pair's key is unique while it lives, so a pair
    // still in its place is the one the report is about; one moved by an ending is looked up.
    if (e.slot < pairs.size() && pairs[e.slot].key == e.key) return &pairs[e.slot];
    auto it = pairIndex.find(e.key);
    return it == pairIndex.end() ? nullptr : &pairs[it->second];
}

void PhysicsWorld::Impl::deliver(Event& e) {
    // Each phase goes only to the components that take it.
    const uint32_t hook = e.phase == Phase::Enter  ? (e.trigger ? HookTriggerEnter : HookCollisionEnter)
                          : e.phase == Phase::Stay ? (e.trigger ? HookTriggerStay : HookCollisionStay)
                                                   : (e.trigger ? HookTriggerExit : HookCollisionExit);
    Collider *a = nullptr, *b = nullptr;
    bool told = true; // whether game code may have run since the pair was looked at
    for (int side = 0; side < 2; ++side) {
        if (!told) {
            // Nothing took the first side's report: the pair and its colliders are as they were.
        } else if (e.phase == Phase::Exit) {
            a = e.a.get();
            b = e.b.get();
            if (!a || !b) return;
        } else {
            Pair* p = livePair(e);
            if (!p) return; // ended by an earlier report
            a = p->a.get();
            b = p->b.get();
            if (!a || !b) return;
            p->entered = true;
        }
        if (side == 0)
            told = deliverSide(e.phase, e.trigger, hook, *a, *b, true, e.points);
        else
            deliverSide(e.phase, e.trigger, hook, *b, *a, false, e.points);
    }
}

void PhysicsWorld::Impl::deliverAll() {
    if (delivering) return;
    delivering = true;
    for (size_t i = 0; i < events.size(); ++i) {
        Event e = std::move(events[i]);
        deliver(e);
    }
    events.clear();
    delivering = false;
}

void PhysicsWorld::Impl::endPairsOf(Collider& c) {
    std::vector<Event> exits;
    for (size_t i = 0; i < pairs.size();) {
        Pair& p = pairs[i];
        if (p.a.get() == &c || p.b.get() == &c) {
            if (p.entered) exits.push_back(Event{Phase::Exit, p.trigger, p.key, i, p.a, p.b, {}});
            removePairAt(i);
        } else {
            ++i;
        }
    }
    for (auto& e : exits)
        deliver(e);
}

} // namespace engine
