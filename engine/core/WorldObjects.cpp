// The world's objects: creation, instantiation, destruction and finding.
#include "engine/core/World.h"
#include "engine/core/WorldImpl.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// One flat list owns the objects; the id map, the scene tree and the tag table point into it and
// are updated along with it. Destroying only queues: at the end of the frame queued components go
// first, then queued objects, whose callbacks run in teardown() before destroyNow() unlinks them
// and moves them to the graveyard, freed when the outermost batch ends. Searches by name walk the
// loaded scenes, while tag searches reuse an ordered list that is rebuilt only after layoutVersion
// has moved. The free functions at the end forward to the current world.
constexpr std::string_view kUntagged = "Untagged";
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
    GameObject& ref = *go;
    // The slot is the object's index in objects_, taken before the push. destroyNow() relies on it
    // to remove an object without searching the list.
    ref.slot_ = objects_.size();
    objects_.push_back(std::move(go));
    impl_->byId[ref.id_] = &ref;
    if (impl_->buildDepth > 0) {
        // Inside a build the object is only noted here, so that it wakes with the rest of the
        // batch when the outermost build ends.
        ref.constructing_ = true;
        impl_->pendingBuilt.emplace_back(&ref);
    }
    // A child takes its parent's scene and is reached through the parent's child list; only an
    // object without a parent is attached to a scene itself.
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        parent->childrenChanged();
        ref.scene_ = parent->gameObject().scene_;
        ref.refreshActiveInHierarchy();
    } else {
        attachToScene(ref, creationScene());
    }
    return ref;
}

GameObject& World::instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    // The build bracket holds back waking until the template has filled the object in and, here,
    // until the position is set. Builds nest, so a template may instantiate others.
    beginBuild();
    // An empty template is logged but still yields a bare object, so the returned reference is
    // valid either way.
    if (!t) log("Instantiate was given an empty template" + (t.name.empty() ? std::string() : ": " + t.name));
    GameObject& root = createObject(t.name + "(Clone)", parent);
    if (t.build) t.build(root);
    // Placed after the template's build function, so the caller's position and rotation win over
    // whatever the template gave the root.
    root.transform_.setPositionAndRotation(position, rotation);
    endBuild();
    return root;
}

GameObject& World::instantiate(const Template& t, Transform* parent) {
    beginBuild();
    if (!t) log("Instantiate was given an empty template" + (t.name.empty() ? std::string() : ": " + t.name));
    GameObject& root = createObject(t.name + "(Clone)", parent);
    if (t.build) t.build(root);
    endBuild();
    return root;
}

// Nothing is freed inside this call, so a component may destroy its own object and go on running.
// A null or dead object is ignored.
void World::destroy(GameObject* go, float delay) {
    if (!go || !go->alive()) return;
    if (delay > 0.f) {
        // The delayed call keeps a Ref rather than a bare pointer, since the object may be gone
        // when the time comes. pendingDestroy_ stays unset while waiting, so an immediate destroy
        // in the meantime still works.
        Ref<GameObject> r(go);
        after(delay, [this, r] {
            if (r) destroy(r.get());
        });
        return;
    }
    // Keeps an object from being queued twice, and ignores calls for objects that teardown() has
    // already marked.
    if (go->pendingDestroy_) return;
    go->pendingDestroy_ = true;
    impl_->destroyQueue.emplace_back(go);
}

void World::destroy(Component* c, float delay) {
    if (!c || !c->alive()) return;
    if (delay > 0.f) {
        Ref<Component> r(c);
        after(delay, [this, r] {
            if (r) destroy(r.get());
        });
        return;
    }
    // The same component may be queued more than once; endOfFrameDestroy() skips the repeats.
    impl_->componentDestroyQueue.emplace_back(c);
}

void World::dontDestroyOnLoad(GameObject& go) {
    // The whole tree moves, even when go is a deep child, because scenes hold only roots.
    GameObject& root = go.transform_.root().gameObject();
    if (root.scene_ == kDontDestroyHandle) return;
    detachFromScene(root);
    attachToScene(root, kDontDestroyHandle);
}

GameObject* World::findById(uint64_t id) const {
    auto it = impl_->byId.find(id);
    return it == impl_->byId.end() ? nullptr : it->second;
}

// Runs the callbacks and marks the tree dead, but frees and unlinks nothing; destroyNow() does
// that afterwards. All onDisable calls in the tree come before the first onDestroy, so the objects
// and components are all still there during both.
void World::teardown(GameObject& go) {
    Impl::LentTree lent(*impl_);
    std::vector<GameObject*>& tree = lent.list;
    tree.push_back(&go);
    // The list grows while it is read, hence the index. Parents end up ahead of their children.
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* c : tree[i]->transform_.children())
            tree.push_back(&c->gameObject());
    // Marked before any callback runs, so a callback that destroys an object of this tree queues
    // nothing.
    for (auto* g : tree)
        g->pendingDestroy_ = true;
    for (auto* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.enabledState_) {
                // Cleared before the callback, so a nested teardown cannot send onDisable a second
                // time.
                c.enabledState_ = false;
                c.onDisable();
            }
        }
    for (auto* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            // A component that never woke gets no onDestroy; the last pass below still marks it
            // dying and dead.
            if (c.awoken_ && !c.dying_) {
                c.dying_ = true;
                impl_->componentsDying = true;
                g->componentsChanged();
                c.onDestroy();
            }
        }
    // Callbacks may have added children; they go too.
    tree.assign(1, &go);
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* c : tree[i]->transform_.children())
            tree.push_back(&c->gameObject());
    for (auto* g : tree) {
        for (auto& c : g->components_) {
            stopRoutines(*c);
            cancelInvoke(*c, {});
            c->dying_ = true;
            impl_->componentsDying = true;
            g->componentsChanged();
            c->markDead();
        }
        // Systems hear of each object before it is marked dead, while its components still exist.
        for (std::size_t i = 0; i < systemOrder_.size(); ++i)
            systemOrder_[i]->objectDestroyed(*g);
        g->markDead();
    }
}

// Callbacks run first, while the object still hangs in its place; only then is it cut from its
// parent or its scene.
void World::destroyNow(GameObject& go) {
    teardown(go);
    if (Transform* p = go.transform_.parent_) {
        std::erase(p->children_, &go.transform_);
        p->childrenChanged();
    } else {
        detachFromScene(go);
    }
    go.transform_.parent_ = nullptr;
    go.transform_.markStale();
    // Within endOfFrameDestroy() this batch is nested, so the freeing waits until the whole queue
    // is done.
    impl_->beginBatch();
    Impl::LentTree lent(*impl_);
    std::vector<GameObject*>& tree = lent.list;
    tree.push_back(&go);
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* c : tree[i]->transform_.children())
            tree.push_back(&c->gameObject());
    // Walked backwards so that children enter the graveyard before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        impl_->byId.erase(g->id_);
        if (g->tag_ != kUntagged) impl_->untag(g, g->tag_);
        size_t slot = g->slot_;
        // Removal swaps with the last object instead of shifting the list. With five objects and
        // slot 1 leaving, the object from slot 4 moves to slot 1 and has its slot_ set to 1. If
        // the leaving object is already last, the swap changes nothing.
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
        impl_->graveyard.push_back(std::move(objects_.back()));
        objects_.pop_back();
    }
    impl_->endBatch();
}

void World::endOfFrameDestroy() {
    auto& cq = impl_->componentDestroyQueue;
    // Only the objects that lost a component are swept of it, not every object of the run.
    std::vector<Ref<GameObject>> owners;
    // Callbacks may queue more components; the size is read again on each turn, so those go in
    // this same pass.
    for (size_t i = 0; i < cq.size(); ++i) {
        Component* c = cq[i].get();
        if (!c || c->dying_) continue;
        // Noted before the callbacks. An owner listed twice does no harm: its second sweep finds
        // nothing to erase.
        owners.emplace_back(c->gameObject_);
        if (c->enabledState_) {
            c->enabledState_ = false;
            c->onDisable();
        }
        c->dying_ = true;
        impl_->componentsDying = true;
        c->gameObject_->componentsChanged();
        if (c->awoken_) c->onDestroy();
        stopRoutines(*c);
        cancelInvoke(*c, {});
        c->markDead();
    }
    if (!cq.empty()) {
        // The hook lists hold bare pointers, so they must forget the dying components before the
        // erase below frees them.
        impl_->dropDyingComponents();
        for (const auto& owner : owners)
            if (GameObject* obj = owner.get())
                if (std::erase_if(obj->components_, [](const std::unique_ptr<Component>& c) {
                        return c->dying_ && !c->alive();
                    }))
                    obj->componentsChanged();
        cq.clear();
    }
    auto& q = impl_->destroyQueue;
    // One batch around the whole queue: hook lists are swept and objects freed once, at the end.
    // Objects queued by callbacks meanwhile are reached by the same loop.
    impl_->beginBatch();
    for (size_t i = 0; i < q.size(); ++i)
        if (GameObject* g = q[i].get()) destroyNow(*g);
    q.clear();
    impl_->endBatch();
}

// ---------------------------------------------------------------- finding

void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
    std::vector<GameObject*> stack;
    for (const auto& s : scenes_) {
        if (!s.loaded) continue;
        for (auto it = s.roots.rbegin(); it != s.roots.rend(); ++it)
            stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            fn(*g);
            // Pushed in reverse so the first child is popped next: for A with children B and C,
            // the visits run A, B, C.
            const auto& ch = g->transform_.children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it)
                stack.push_back(&(*it)->gameObject());
        }
    }
}

// A plain name such as "Door" matches at any depth, and the first match in walk order is kept.
// With a slash anywhere, the first part must name a root: "/Door" looks at roots only, and
// "House/Door" looks for "Door" from a root named "House".
GameObject* World::find(std::string_view nameOrPath, bool includeInactive) const {
    bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos && !rooted) {
        GameObject* found = nullptr;
        forEachObject([&](GameObject& g) {
            if (!found && g.name_ == nameOrPath && (includeInactive || g.activeInHierarchy_)) found = &g;
        });
        return found;
    }
    std::string_view head = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    for (const auto& s : scenes_) {
        if (!s.loaded) continue;
        // Several roots may share a name, so a root without the rest of the path, or with an
        // inactive match, does not end the search.
        for (auto* r : s.roots) {
            if (r->name_ != head) continue;
            Transform* t = rest.empty() ? &r->transform_ : r->transform_.find(rest);
            if (t && (includeInactive || t->gameObject().activeInHierarchy_)) return &t->gameObject();
        }
    }
    return nullptr;
}

// The old tag's entry is left before tag_ is overwritten, because the entry is found by that tag.
// Both steps move layoutVersion, so cached orders are rebuilt at the next search.
void World::retag(GameObject& go, std::string tag) {
    if (go.tag_ != kUntagged) impl_->untag(&go, go.tag_);
    go.tag_ = std::move(tag);
    if (go.tag_ != kUntagged) {
        impl_->byTag[go.tag_].objects.push_back(&go);
        layoutChanged();
    }
}

void World::layoutChanged() { ++impl_->layoutVersion; }

void World::tagged(std::string_view tag, bool firstOnly, std::vector<GameObject*>& out) const {
    out.clear();
    // Untagged objects are not in the tag table, so this search has to walk everything.
    if (tag == kUntagged) {
        forEachObject([&](GameObject& g) {
            if ((!firstOnly || out.empty()) && g.activeInHierarchy_ && g.tag_ == tag) out.push_back(&g);
        });
        return;
    }
    auto it = impl_->byTag.find(tag);
    if (it == impl_->byTag.end()) return;
    auto& tagged = it->second;
    // A new entry has orderedAt 0 while layoutVersion starts at 1, so its first search always
    // orders it.
    if (tagged.orderedAt != impl_->layoutVersion) {
        orderTagged(tagged.objects, tagged.inWalkOrder);
        tagged.orderedAt = impl_->layoutVersion;
    }
    for (GameObject* g : tagged.inWalkOrder) {
        // Activity is tested on each read and not stored in the order, so switching objects on and
        // off needs no new ordering.
        if (!g->activeInHierarchy_) continue;
        out.push_back(g);
        if (firstOnly) return;
    }
}

void World::orderTagged(const std::vector<GameObject*>& objects, std::vector<GameObject*>& out) const {
    // A walk meets objects in the order of their path of indices: scene, root, child, child...
    // The paths go end to end into one buffer kept between orderings.
    auto& keys = impl_->tagKeys;
    auto& found = impl_->tagFound;
    keys.clear();
    found.clear();
    out.clear();
    for (GameObject* g : objects) {
        const size_t begin = keys.size();
        const Transform* t = &g->transform_;
        // Indices are gathered from the object upwards and reversed afterwards. Child 2 of root 1
        // in scene 0 pushes 2, 1, 0 and ends as 0, 1, 2.
        while (t->parent_) {
            const auto& siblings = t->parent_->children_;
            keys.push_back(size_t(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
            t = t->parent_;
        }
        const GameObject* root = &t->gameObject();
        bool reached = false;
        for (size_t s = 0; s < scenes_.size() && !reached; ++s) {
            if (!scenes_[s].loaded) continue;
            const auto& roots = scenes_[s].roots;
            auto r = std::find(roots.begin(), roots.end(), root);
            if (r == roots.end()) continue;
            keys.push_back(size_t(r - roots.begin()));
            keys.push_back(s);
            reached = true;
        }
        // The root is in no loaded scene, so a walk would not meet the object; its partial path is
        // cut off and it is left out.
        if (!reached) {
            keys.resize(begin);
            continue;
        }
        std::reverse(keys.begin() + std::ptrdiff_t(begin), keys.end());
        // Stores an offset, not an iterator, because keys may move as later paths are added.
        found.push_back({begin, keys.size() - begin, g});
    }
    std::sort(found.begin(), found.end(), [&keys](const Impl::TagKey& a, const Impl::TagKey& b) {
        auto ka = keys.begin() + std::ptrdiff_t(a.begin), kb = keys.begin() + std::ptrdiff_t(b.begin);
        // A path that begins another sorts first, so a parent precedes its descendants: 0,1 then
        // 0,1,2 then 0,2.
        return std::lexicographical_compare(ka, ka + std::ptrdiff_t(a.length), kb,
                                            kb + std::ptrdiff_t(b.length));
    });
    out.reserve(found.size());
    for (auto& f : found)
        out.push_back(f.object);
}

GameObject* World::findWithTag(std::string_view tag) const {
    // Uses the world's scratch list, so looking for one target every frame need not allocate a
    // result list.
    auto& one = impl_->tagFirst;
    tagged(tag, true, one);
    return one.empty() ? nullptr : one.front();
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> all;
    tagged(tag, false, all);
    return all;
}

void World::findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    tagged(tag, false, out);
}

// ---------------------------------------------------------------- free functions

GameObject& createObject(std::string name, Transform* parent) {
    // These need a current world, while the member functions work on whichever world they are
    // called on.
    return World::current().createObject(std::move(name), parent);
}
GameObject& instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    return World::current().instantiate(t, position, rotation, parent);
}
GameObject& instantiate(const Template& t, Transform* parent) {
    return World::current().instantiate(t, parent);
}
void destroy(GameObject* go, float delay) { World::current().destroy(go, delay); }
void destroy(Component* c, float delay) { World::current().destroy(c, delay); }
void dontDestroyOnLoad(GameObject& go) { World::current().dontDestroyOnLoad(go); }
GameObject* find(std::string_view nameOrPath) { return World::current().find(nameOrPath); }
GameObject* findWithTag(std::string_view tag) { return World::current().findWithTag(tag); }
std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) {
    return World::current().findGameObjectsWithTag(tag);
}
void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    World::current().findGameObjectsWithTag(tag, out);
}

} // namespace engine
