#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineTask.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_set>

namespace engine {

namespace {
World* g_current = nullptr;

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

struct World::Impl {
    std::vector<Component*> updates, fixedUpdates, lateUpdates, guis;
    std::vector<Component*> pendingStarts;

    // Forgets components that are about to be freed.
    void dropDyingComponents() {
        auto dying = [](Component* c) { return c->dying_; };
        for (auto* list : {&updates, &fixedUpdates, &lateUpdates, &guis, &pendingStarts})
            std::erase_if(*list, dying);
    }

    std::vector<std::unique_ptr<RoutineTask>> tasks;
    unsigned long long nextTaskId = 1;
    int routineDepth = 0;

    struct Delayed {
        Ref<Component> owner;
        std::string op;
        double due = 0;
        float interval = -1.f;
        unsigned long long seq = 0;
        bool cancelled = false;
    };
    std::vector<Delayed> delayed;
    unsigned long long nextSeq = 1;

    struct After {
        double due;
        unsigned long long seq;
        std::function<void()> fn;
    };
    std::vector<After> afters;

    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;

    std::vector<AsyncOperationPtr> sceneOps;

    int buildDepth = 0;
    std::vector<Ref<GameObject>> pendingBuilt;

    std::unordered_map<uint64_t, GameObject*> byId;
};

World::World() : impl_(std::make_unique<Impl>()) {
    makeCurrent();
    Scene ddol;
    ddol.handle = kDontDestroyHandle;
    ddol.name = "DontDestroyOnLoad";
    ddol.loaded = true;
    scenes_.push_back(ddol);
    // Objects made before any scene load land in an untitled scene, which the first single load replaces.
    Scene untitled;
    untitled.handle = nextSceneHandle_++;
    untitled.name = "Untitled";
    untitled.loaded = true;
    scenes_.push_back(untitled);
    activeHandle_ = untitled.handle;
    clockOrigin_ = lastReal_ = virtual_ ? 0.0 : steadySeconds();
}

World::~World() {
    makeCurrent();
    // Tear every scene down with its callbacks, then the systems the components used.
    for (size_t i = scenes_.size(); i-- > 0;) {
        auto roots = scenes_[i].roots;
        for (auto* r : roots)
            if (r->alive()) destroyNow(*r);
    }
    for (auto& t : impl_->tasks)
        if (!t->done) t->destroyChain();
    impl_->tasks.clear();
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

World& World::current() {
    if (!g_current) {
        std::fputs("engine: no world is running\n", stderr);
        std::abort();
    }
    return *g_current;
}
World* World::currentOrNull() { return g_current; }
void World::makeCurrent() { g_current = this; }

// ---------------------------------------------------------------- clock and loop

void World::useRealClock() {
    virtual_ = false;
    double now = steadySeconds();
    clockOrigin_ = now - time_.unscaledTime;
    lastReal_ = now;
}

void World::useVirtualClock(double frameSeconds) {
    virtual_ = true;
    virtualFrame_ = frameSeconds > 0 ? frameSeconds : 1.0 / 60.0;
    virtualNow_ = time_.unscaledTime;
    clockOrigin_ = 0.0;
    lastReal_ = virtualNow_;
}

double World::realNow() const { return virtual_ ? virtualNow_ : steadySeconds(); }

void World::frame() {
    makeCurrent();
    if (virtual_) virtualNow_ += virtualFrame_;
    double now = realNow();
    double unscaled = std::max(0.0, now - lastReal_);
    lastReal_ = now;
    time_.unscaledDeltaTime = float(unscaled);
    time_.unscaledTime = now - clockOrigin_;
    time_.realtimeSinceStartup = time_.unscaledTime;
    float dt = float(std::min<double>(unscaled, time_.maximumDeltaTime)) * time_.timeScale;
    time_.deltaTime = dt;
    time_.smoothDeltaTime =
        time_.frameCount == 0 ? dt : time_.smoothDeltaTime + (dt - time_.smoothDeltaTime) * 0.2f;
    time_.time += dt;
    ++time_.frameCount;

    // By index: a system made inside a phase (a component's first use of it) grows the list.
    for (std::size_t i = 0; i < systemOrder_.size(); ++i)
        systemOrder_[i]->beginFrame();
    runPendingStarts();

    fixedAccumulator_ += dt;
    // A step written straight into the time state is not checked by the setter.
    if (!(time_.fixedDeltaTime > 0.f) || !std::isfinite(time_.fixedDeltaTime)) {
        log("Time: fixedDeltaTime " + std::to_string(time_.fixedDeltaTime) +
            " would stall every frame; physics steps at 0.02 seconds instead");
        time_.fixedDeltaTime = 0.02f;
    }
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    const int maxSteps = int(std::ceil(time_.maximumDeltaTime / step)) + 1;
    while (fixedAccumulator_ >= step - 1e-9 && steps < maxSteps) {
        fixedAccumulator_ -= step;
        ++steps;
        fixedStep();
    }
    if (steps == maxSteps) fixedAccumulator_ = 0; // a long stall does not pile up physics debt

    runPendingStarts();
    runHook(HookUpdate);
    for (std::size_t i = 0; i < systemOrder_.size(); ++i)
        systemOrder_[i]->afterUpdate();

    runRoutines(false);
    runDelayed();

    runPendingStarts();
    runHook(HookLateUpdate);
    for (std::size_t i = 0; i < systemOrder_.size(); ++i)
        systemOrder_[i]->afterLateUpdate();

    processSceneOps();

    for (std::size_t i = 0; i < systemOrder_.size(); ++i)
        systemOrder_[i]->render();
    runHook(HookOnGUI);
    for (std::size_t i = 0; i < systemOrder_.size(); ++i)
        systemOrder_[i]->afterGUI();

    endOfFrameDestroy();
}

void World::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame();
}

void World::advance(double s) {
    double target = time_.time + s;
    // Zero time scale would never get there.
    if (time_.timeScale <= 0.f) return;
    while (time_.time < target - 1e-7)
        frame();
}

void World::fixedStep() {
    time_.inFixedStep = true;
    time_.fixedTime += time_.fixedDeltaTime;
    ++time_.fixedStepCount;
    runPendingStarts();
    runHook(HookFixedUpdate);
    for (std::size_t i = 0; i < systemOrder_.size(); ++i)
        systemOrder_[i]->physicsStep(time_.fixedDeltaTime);
    runRoutines(true);
    time_.inFixedStep = false;
}

void World::runPendingStarts() {
    auto& list = impl_->pendingStarts;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || c->dying_) continue;
        c->startQueued_ = false;
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    list.clear();
}

void World::runHook(uint32_t hook) {
    std::vector<Component*>* list = hook == HookUpdate        ? &impl_->updates
                                    : hook == HookFixedUpdate ? &impl_->fixedUpdates
                                    : hook == HookLateUpdate  ? &impl_->lateUpdates
                                                              : &impl_->guis;
    // Components added during the pass are appended and first visited next frame.
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = (*list)[i];
        if (c->dying_ || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        switch (hook) {
        case HookUpdate:
            c->update();
            break;
        case HookFixedUpdate:
            c->fixedUpdate();
            break;
        case HookLateUpdate:
            c->lateUpdate();
            break;
        default:
            c->onGUI();
            break;
        }
    }
}

// ---------------------------------------------------------------- components

void World::registerComponent(Component& c) {
    if (c.hooks_ & HookUpdate) impl_->updates.push_back(&c);
    if (c.hooks_ & HookFixedUpdate) impl_->fixedUpdates.push_back(&c);
    if (c.hooks_ & HookLateUpdate) impl_->lateUpdates.push_back(&c);
    if (c.hooks_ & HookOnGUI) impl_->guis.push_back(&c);
}

void World::syncComponent(Component& c) {
    GameObject& go = *c.gameObject_;
    if (go.constructing_ || c.dying_) return;
    if (go.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (c.dying_) return;
    }
    bool should = go.activeInHierarchy_ && c.enabled_;
    if (should && !c.enabledState_) {
        c.enabledState_ = true;
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            impl_->pendingStarts.push_back(&c);
        }
        c.onEnable();
    } else if (!should && c.enabledState_) {
        c.enabledState_ = false;
        c.onDisable();
        if (!go.activeInHierarchy_) {
            stopRoutines(c);
            cancelInvoke(c, {});
        }
    }
}

void World::syncObject(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i)
        syncComponent(*go.components_[i]);
}

void World::syncTree(GameObject& go) {
    Ref<GameObject> self(&go);
    syncObject(go);
    if (!self) return;
    std::vector<Ref<GameObject>> kids;
    for (auto* c : go.transform_.children())
        kids.emplace_back(&c->gameObject());
    for (auto& k : kids)
        if (k) syncTree(*k);
}

void World::beginBuild() { ++impl_->buildDepth; }

void World::endBuild() {
    if (--impl_->buildDepth > 0) return;
    auto built = std::move(impl_->pendingBuilt);
    impl_->pendingBuilt.clear();
    std::unordered_set<GameObject*> members;
    for (auto& g : built)
        if (g) members.insert(g.get());
    for (auto* g : members)
        g->constructing_ = false;
    // Wake in hierarchy order (depth first from each built root), whatever order the builder
    // created the objects in.
    std::function<void(GameObject&)> wake = [&](GameObject& go) {
        Ref<GameObject> self(&go);
        syncObject(go);
        if (!self) return;
        std::vector<Ref<GameObject>> kids;
        for (auto* c : go.transform_.children())
            if (members.count(&c->gameObject())) kids.emplace_back(&c->gameObject());
        for (auto& k : kids)
            if (k) wake(*k);
    };
    for (auto& g : built) {
        if (!g) continue;
        Transform* p = g->transform_.parent_;
        if (!p || !members.count(&p->gameObject())) wake(*g);
    }
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
    GameObject& ref = *go;
    ref.slot_ = objects_.size();
    objects_.push_back(std::move(go));
    impl_->byId[ref.id_] = &ref;
    if (impl_->buildDepth > 0) {
        ref.constructing_ = true;
        impl_->pendingBuilt.emplace_back(&ref);
    }
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        ref.scene_ = parent->gameObject().scene_;
        ref.refreshActiveInHierarchy();
    } else {
        attachToScene(ref, creationScene());
    }
    return ref;
}

GameObject& World::instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    beginBuild();
    if (!t) log("Instantiate was given an empty template" + (t.name.empty() ? std::string() : ": " + t.name));
    GameObject& root = createObject(t.name + "(Clone)", parent);
    if (t.build) t.build(root);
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

void World::destroy(GameObject* go, float delay) {
    if (!go || !go->alive()) return;
    if (delay > 0.f) {
        Ref<GameObject> r(go);
        after(delay, [this, r] {
            if (r) destroy(r.get());
        });
        return;
    }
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
    impl_->componentDestroyQueue.emplace_back(c);
}

void World::dontDestroyOnLoad(GameObject& go) {
    GameObject& root = go.transform_.root().gameObject();
    if (root.scene_ == kDontDestroyHandle) return;
    detachFromScene(root);
    attachToScene(root, kDontDestroyHandle);
}

GameObject* World::findById(uint64_t id) const {
    auto it = impl_->byId.find(id);
    return it == impl_->byId.end() ? nullptr : it->second;
}

void World::teardown(GameObject& go) {
    std::vector<GameObject*> tree{&go};
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* c : tree[i]->transform_.children())
            tree.push_back(&c->gameObject());
    for (auto* g : tree)
        g->pendingDestroy_ = true;
    for (auto* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.enabledState_) {
                c.enabledState_ = false;
                c.onDisable();
            }
        }
    for (auto* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.awoken_ && !c.dying_) {
                c.dying_ = true;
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
            c->markDead();
        }
        for (std::size_t i = 0; i < systemOrder_.size(); ++i)
            systemOrder_[i]->objectDestroyed(*g);
        g->markDead();
    }
}

void World::destroyNow(GameObject& go) {
    teardown(go);
    if (Transform* p = go.transform_.parent_)
        std::erase(p->children_, &go.transform_);
    else
        detachFromScene(go);
    go.transform_.parent_ = nullptr;
    // Compact the hook lists before the components are freed.
    impl_->dropDyingComponents();
    std::vector<GameObject*> tree{&go};
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* c : tree[i]->transform_.children())
            tree.push_back(&c->gameObject());
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        impl_->byId.erase(g->id_);
        size_t slot = g->slot_;
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
        objects_.pop_back();
    }
}

void World::endOfFrameDestroy() {
    auto& cq = impl_->componentDestroyQueue;
    for (size_t i = 0; i < cq.size(); ++i) {
        Component* c = cq[i].get();
        if (!c || c->dying_) continue;
        if (c->enabledState_) {
            c->enabledState_ = false;
            c->onDisable();
        }
        c->dying_ = true;
        if (c->awoken_) c->onDestroy();
        stopRoutines(*c);
        cancelInvoke(*c, {});
        c->markDead();
    }
    if (!cq.empty()) {
        impl_->dropDyingComponents();
        for (auto& obj : objects_)
            std::erase_if(obj->components_,
                          [](const std::unique_ptr<Component>& c) { return c->dying_ && !c->alive(); });
        cq.clear();
    }
    auto& q = impl_->destroyQueue;
    for (size_t i = 0; i < q.size(); ++i)
        if (GameObject* g = q[i].get()) destroyNow(*g);
    q.clear();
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
            const auto& ch = g->transform_.children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it)
                stack.push_back(&(*it)->gameObject());
        }
    }
}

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
        for (auto* r : s.roots) {
            if (r->name_ != head) continue;
            Transform* t = rest.empty() ? &r->transform_ : r->transform_.find(rest);
            if (t && (includeInactive || t->gameObject().activeInHierarchy_)) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& g) {
        if (!found && g.activeInHierarchy_ && g.tag_ == tag) found = &g;
    });
    return found;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& g) {
        if (g.activeInHierarchy_ && g.tag_ == tag) out.push_back(&g);
    });
    return out;
}

// ---------------------------------------------------------------- scenes

void World::setBuildTable(std::vector<SceneInfo> table) { build_ = std::move(table); }

Scene* World::sceneByHandleMut(int handle) {
    for (auto& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}
const Scene* World::sceneByHandle(int handle) const {
    for (const auto& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}

const Scene* World::activeScene() const { return sceneByHandle(activeHandle_); }
int World::activeSceneIndex() const {
    const Scene* s = activeScene();
    return s ? s->buildIndex : -1;
}
bool World::isSceneLoaded(int index) const {
    for (const auto& s : scenes_)
        if (s.handle != kDontDestroyHandle && s.buildIndex == index && s.loaded) return true;
    return false;
}

int World::creationScene() const {
    if (buildingScene_ >= 0) return buildingScene_;
    if (activeHandle_ >= 0) return activeHandle_;
    return kDontDestroyHandle;
}

void World::attachToScene(GameObject& go, int handle) {
    Scene* s = sceneByHandleMut(handle);
    if (!s) s = sceneByHandleMut(kDontDestroyHandle);
    s->roots.push_back(&go);
    setObjectScene(go, s->handle);
}

void World::detachFromScene(GameObject& go) {
    if (Scene* s = sceneByHandleMut(go.scene_)) std::erase(s->roots, &go);
}

void World::setObjectScene(GameObject& go, int handle) {
    go.scene_ = handle;
    for (auto* c : go.transform_.children())
        setObjectScene(c->gameObject(), handle);
}

AsyncOperationPtr World::loadSceneAsync(int index, LoadSceneMode mode) {
    if (!inBuildTable(index)) return nullptr;
    return queueSceneOp(index, mode, false);
}

AsyncOperationPtr World::unloadSceneAsync(int index) {
    if (!isSceneLoaded(index)) {
        log("Scene with build index " + std::to_string(index) + " couldn't be unloaded: it is not loaded");
        return nullptr;
    }
    return queueSceneOp(index, LoadSceneMode::Single, true);
}

AsyncOperationPtr World::queueSceneOp(int index, LoadSceneMode mode, bool unload) {
    auto op = std::make_shared<AsyncOperation>();
    op->index_ = index;
    op->mode_ = mode;
    op->unload_ = unload;
    op->requestedFrame_ = time_.frameCount;
    impl_->sceneOps.push_back(op);
    return op;
}

bool World::inBuildTable(int index) const {
    if (index >= 0 && index < int(build_.size())) return true;
    log("Scene with build index " + std::to_string(index) +
        " couldn't be loaded: it is not in the build table");
    return false;
}

void World::buildScene(int index, LoadSceneMode mode) {
    Scene s;
    s.handle = nextSceneHandle_++;
    s.buildIndex = index;
    s.name = build_[index].name;
    s.loaded = true;
    scenes_.push_back(s);
    int prev = buildingScene_;
    buildingScene_ = s.handle;
    if (mode == LoadSceneMode::Single) {
        activeHandle_ = s.handle;
        time_.levelLoadTime = time_.time;
    }
    beginBuild();
    if (build_[index].build) build_[index].build();
    buildingScene_ = prev;
    endBuild();
    if (const Scene* built = sceneByHandle(s.handle)) sceneLoaded.raise(*built, mode);
}

void World::unloadSceneNow(int handle) {
    Scene* s = sceneByHandleMut(handle);
    if (!s || handle == kDontDestroyHandle) return;
    auto roots = s->roots;
    for (auto* r : roots)
        if (r->alive()) destroyNow(*r);
    std::erase_if(scenes_, [handle](const Scene& sc) { return sc.handle == handle; });
    if (activeHandle_ == handle) {
        activeHandle_ = -1;
        for (const auto& sc : scenes_)
            if (sc.handle != kDontDestroyHandle && sc.loaded) {
                activeHandle_ = sc.handle;
                break;
            }
    }
}

void World::loadSceneNow(int index, LoadSceneMode mode) {
    if (!inBuildTable(index)) return;
    if (mode == LoadSceneMode::Single) {
        std::vector<int> handles;
        for (const auto& sc : scenes_)
            if (sc.handle != kDontDestroyHandle) handles.push_back(sc.handle);
        for (int h : handles)
            unloadSceneNow(h);
    }
    buildScene(index, mode);
}

void World::processSceneOps() {
    auto ops = std::move(impl_->sceneOps);
    impl_->sceneOps.clear();
    for (auto& op : ops) {
        // A request made during this frame completes on the next one, so no caller ever sees
        // its load finish in the frame that asked for it.
        if (op->requestedFrame_ >= time_.frameCount) {
            impl_->sceneOps.push_back(op);
            continue;
        }
        if (op->unload_) {
            // The last scene stays: there must always be one to put new objects in.
            int loadedCount = 0, handle = -1;
            for (const auto& sc : scenes_) {
                if (sc.handle == kDontDestroyHandle) continue;
                ++loadedCount;
                if (handle < 0 && sc.buildIndex == op->index_) handle = sc.handle;
            }
            if (handle >= 0 && loadedCount > 1)
                unloadSceneNow(handle);
            else if (handle >= 0)
                log("Unloading the last loaded scene is not supported");
        } else {
            loadSceneNow(op->index_, op->mode_);
        }
        op->done_ = true;
    }
}

// ---------------------------------------------------------------- routines

RoutineId World::startRoutine(Component& owner, Routine r) {
    if (!r.valid()) return {};
    if (!owner.gameObject_->activeInHierarchy_ || owner.dying_) {
        log("Routine couldn't be started because " + owner.name() + " is inactive");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = impl_->nextTaskId++;
    task->owner = &owner;
    Routine::Handle h = r.release();
    h.promise().task = task.get();
    task->leaf = h;
    RoutineTask& t = *task;
    impl_->tasks.push_back(std::move(task));
    RoutineId id{t.id};
    t.running = true;
    h.resume();
    t.running = false;
    if (t.cancelled && !t.done) t.destroyChain();
    return id;
}

void World::stopRoutine(Component& owner, RoutineId id) { stopTasks(owner, id.value); }

void World::stopRoutines(Component& owner) { stopTasks(owner, 0); }

void World::stopTasks(Component& owner, unsigned long long id) {
    for (auto& t : impl_->tasks) {
        if (t->owner != &owner || t->done || (id != 0 && t->id != id)) continue;
        // A routine that stops itself is ended once it has suspended, never while it runs.
        if (t->running)
            t->cancelled = true;
        else
            t->destroyChain();
    }
}

size_t World::routineCount() const {
    size_t n = 0;
    for (const auto& t : impl_->tasks)
        if (!t->done && !t->cancelled) ++n;
    return n;
}

void World::runRoutines(bool fixedPhase) {
    auto& tasks = impl_->tasks;
    const size_t n = tasks.size();
    using K = RoutineWait::Kind;
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = tasks[i].get();
        if (t->done || t->cancelled || t->running || !t->leaf) continue;
        const RoutineWait& w = t->wait;
        bool ready = false;
        if (fixedPhase) {
            ready = w.kind == K::FixedStep && time_.fixedStepCount > w.fixedStep;
        } else {
            switch (w.kind) {
            case K::Frame:
                ready = time_.frameCount > w.frame;
                break;
            case K::GameTime:
                ready = time_.time >= w.deadline - 1e-9;
                break;
            case K::RealTime:
                ready = time_.unscaledTime >= w.deadline - 1e-9;
                break;
            case K::Until:
                ready = !w.predicate || w.predicate();
                break;
            case K::None:
                ready = true;
                break;
            case K::FixedStep:
                break;
            }
        }
        if (!ready || t->done || t->cancelled) continue;
        t->wait = RoutineWait{};
        t->running = true;
        t->leaf.resume();
        t->running = false;
        if (t->cancelled && !t->done) t->destroyChain();
    }
    std::erase_if(tasks, [](const std::unique_ptr<RoutineTask>& t) { return t->done && !t->running; });
}

// ---------------------------------------------------------------- delayed calls

void World::invoke(Component& owner, std::string_view op, float delay, float interval) {
    Impl::Delayed d;
    d.owner = Ref<Component>(&owner);
    d.op = std::string(op);
    d.due = time_.time + std::max(0.f, delay);
    d.interval = interval;
    d.seq = impl_->nextSeq++;
    impl_->delayed.push_back(std::move(d));
}

void World::cancelInvoke(Component& owner, std::string_view op) {
    for (auto& d : impl_->delayed)
        if (d.owner.get() == &owner && (op.empty() || d.op == op)) d.cancelled = true;
}

bool World::isInvoking(const Component& owner, std::string_view op) const {
    for (const auto& d : impl_->delayed)
        if (!d.cancelled && d.owner.get() == &owner && (op.empty() || d.op == op)) return true;
    return false;
}

void World::after(float delay, std::function<void()> fn) {
    impl_->afters.push_back({time_.time + std::max(0.f, delay), impl_->nextSeq++, std::move(fn)});
}

void World::runDelayed() {
    // Due calls run in the order they fall due; calls added while running wait for the next frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < impl_->delayed.size(); ++i) {
        const auto& d = impl_->delayed[i];
        if (!d.cancelled && d.owner && time_.time >= d.due - 1e-9) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const auto& x = impl_->delayed[a];
        const auto& y = impl_->delayed[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    std::vector<unsigned long long> seqs;
    for (size_t i : due)
        seqs.push_back(impl_->delayed[i].seq);
    for (auto seq : seqs) {
        auto it = std::find_if(impl_->delayed.begin(), impl_->delayed.end(),
                               [&](const auto& d) { return d.seq == seq; });
        if (it == impl_->delayed.end() || it->cancelled || !it->owner) continue;
        Component* c = it->owner.get();
        std::string op = it->op;
        if (it->interval > 0.f)
            it->due += it->interval;
        else
            it->cancelled = true;
        std::string error;
        if (!c->call(op, {}, nullptr, &error))
            log("Trying to Invoke method: " + c->typeInfo().name + "." + op +
                " couldn't be called: " + error);
    }
    std::erase_if(impl_->delayed, [](const Impl::Delayed& d) { return d.cancelled || !d.owner; });

    std::vector<Impl::After> ready;
    for (auto it = impl_->afters.begin(); it != impl_->afters.end();) {
        if (time_.time >= it->due - 1e-9) {
            ready.push_back(std::move(*it));
            it = impl_->afters.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(ready.begin(), ready.end(),
              [](const auto& a, const auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& a : ready)
        a.fn();
}

// ---------------------------------------------------------------- free functions

GameObject& createObject(std::string name, Transform* parent) {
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
AsyncOperationPtr loadSceneAsync(int index, LoadSceneMode mode) {
    return World::current().loadSceneAsync(index, mode);
}
AsyncOperationPtr unloadSceneAsync(int index) { return World::current().unloadSceneAsync(index); }
int activeSceneIndex() { return World::current().activeSceneIndex(); }

} // namespace engine
