/*
 * Runs the frame loop of a world and drives its components through their life: awake, enable,
 * start, then the per-frame hooks. frame() advances the clock, runs the physics steps that are
 * due, then updates, routines, late updates, scene operations, rendering and destruction, in that
 * order. The sync functions compare what a component should be with what it was last told and call
 * only the callbacks that are due, queueing its start for runPendingStarts(). Objects made between
 * beginBuild() and endBuild() stay silent until the outermost build ends, and then wake parents
 * first.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine {

namespace {
// The world that current() hands out. With several worlds, the one last constructed, framed or
// made current explicitly is found here.
World* g_current = nullptr;

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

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
    // Callbacks run during the teardown may ask for the current world and must find this one.
    makeCurrent();
    // Tear every scene down with its callbacks, then the systems the components used.
    for (size_t i = scenes_.size(); i-- > 0;) {
        // A copy, so that the loop does not depend on the scene's own list while objects are being
        // destroyed.
        auto roots = scenes_[i].roots;
        for (auto* r : roots)
            if (r->alive()) destroyNow(*r);
    }
    for (auto& t : impl_->tasks)
        if (!t->done) t->destroyChain();
    impl_->tasks.clear();
    objects_.clear();
    systemOrder_.clear();
    systemSlots_.clear();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

// The counter is shared by all worlds, so a slot number handed out once means the same in each of
// them.
size_t World::nextSystemSlot() {
    static size_t next = 0;
    return next++;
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
    // Moves the origin so that unscaledTime carries on without a jump: at 10 seconds of game run
    // and a clock reading of 500, the origin becomes 490.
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
    // Switching clocks or a reading that goes back must not give negative time.
    double unscaled = std::max(0.0, now - lastReal_);
    lastReal_ = now;
    time_.unscaledDeltaTime = float(unscaled);
    time_.unscaledTime = now - clockOrigin_;
    time_.realtimeSinceStartup = time_.unscaledTime;
    // The cap is applied before the scale: a stall of 2 seconds with a maximum of 1/3 and a time
    // scale of 2 gives a frame of about 0.67 seconds.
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

    // Time left over from a frame is carried to the next: with a step of 0.02, a frame of 0.05
    // runs two steps and leaves 0.01.
    fixedAccumulator_ += dt;
    // A step written straight into the time state is not checked by the setter.
    if (!(time_.fixedDeltaTime > 0.f) || !std::isfinite(time_.fixedDeltaTime)) {
        log("Time: fixedDeltaTime " + std::to_string(time_.fixedDeltaTime) +
            " would stall every frame; physics steps at 0.02 seconds instead");
        time_.fixedDeltaTime = 0.02f;
    }
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    // With the defaults this is 17 + 1 = 18 steps. A time scale above 1 can ask for more than
    // that, and then the rest is dropped.
    const int maxSteps = int(std::ceil(time_.maximumDeltaTime / step)) + 1;
    // The small tolerance keeps rounding in the sums from putting a step that is due off to the
    // next frame.
    while (fixedAccumulator_ >= step - 1e-9 && steps < maxSteps) {
        fixedAccumulator_ -= step;
        ++steps;
        fixedStep();
    }
    if (steps == maxSteps) fixedAccumulator_ = 0; // a long stall does not pile up physics debt

    // Physics steps may have enabled new components; they are started here so that they take part
    // in this frame's update.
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

// Runs whole frames, so it can overshoot: 0.06 seconds at 1/60 a frame takes four frames, about
// 0.067.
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
    // By index and with the size read again each round: start() can enable further components,
    // which are appended and started in this same pass.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || c->dying_) continue;
        // Cleared even if the component turns out to be inactive and is not started. It then
        // leaves the queue, and syncComponent can queue it again when it is next enabled.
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
    // The count is fixed up front and entries are read by index, so the list may grow during a
    // pass but must not shrink.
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
    // Only types that were searched for before have a list. The walk up the bases also adds the
    // component to the lists of its base types.
    if (!impl_->byType.empty())
        for (const TypeInfo* t = c.typeInfo_; t; t = t->base)
            if (auto it = impl_->byType.find(t); it != impl_->byType.end()) it->second.emplace_back(&c);
}

// Finds components of the type and of types derived from it. The kept list holds Refs, and those
// whose component is gone are dropped at each call; the result is a copy, so callers may add
// components while walking it.
std::vector<Component*> World::componentsOfType(const TypeInfo& type) const {
    auto it = impl_->byType.find(&type);
    if (it == impl_->byType.end()) {
        // The first search walks every object; from then on attach keeps the list.
        std::vector<Ref<Component>> all;
        forEachObject([&](GameObject& g) {
            for (const auto& c : g.components_)
                for (const TypeInfo* t = c->typeInfo_; t; t = t->base)
                    if (t == &type) {
                        all.emplace_back(c.get());
                        break;
                    }
        });
        it = impl_->byType.emplace(&type, std::move(all)).first;
    }
    auto& list = it->second;
    std::erase_if(list, [](const Ref<Component>& c) { return !c; });
    std::vector<Component*> out;
    out.reserve(list.size());
    for (const auto& c : list)
        out.push_back(c.get());
    return out;
}

// Can be called at any time and repeatedly: the flags are set before each callback, so a nested
// call made from inside awake() or onEnable() does not run the same callback again.
void World::syncComponent(Component& c) {
    GameObject& go = *c.gameObject_;
    if (go.constructing_ || c.dying_) return;
    // Depends on the object alone, so a disabled component on an active object is still awoken.
    if (go.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (c.dying_) return;
    }
    // Worked out after awake(), which may have switched the component or its object off.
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
        // Disabling only the component leaves its routines running; they stop when the object
        // itself becomes inactive.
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
    // Callbacks can destroy this object or any child, so each is held by a Ref and checked before
    // use, and the children are copied before the first of them is synced.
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
    // Builds can nest; an inner end only lowers the depth, and everything wakes together at the
    // outermost one.
    if (--impl_->buildDepth > 0) return;
    // Taken out of the shared list first, so that a build started by a waking component collects
    // its own objects.
    auto built = std::move(impl_->pendingBuilt);
    impl_->pendingBuilt.clear();
    // The members of this build carry its mark; a build started while they wake has its own.
    const unsigned long long mark = ++impl_->buildMarks;
    for (auto& g : built)
        if (g) g->buildMark_ = mark;
    // Cleared on all members before any wakes, because syncComponent skips objects under
    // construction and a callback may reach any of them.
    for (auto& g : built)
        if (g) g->constructing_ = false;
    auto member = [mark](const GameObject& g) { return g.buildMark_ == mark; };
    // Wake in hierarchy order (depth first from each built root), whatever order the builder
    // created the objects in.
    auto wake = [&](auto& self, GameObject& go) -> void {
        Ref<GameObject> alive(&go);
        syncObject(go);
        if (!alive) return;
        std::vector<Ref<GameObject>> kids;
        for (auto* c : go.transform_.children())
            if (member(c->gameObject())) kids.emplace_back(&c->gameObject());
        for (auto& k : kids)
            if (k) self(self, *k);
    };
    for (auto& g : built) {
        if (!g) continue;
        Transform* p = g->transform_.parent_;
        // Only the tops of the build start a walk. If child B was made before its parent A, B is
        // passed over here and woken through A.
        if (!p || !member(p->gameObject())) wake(wake, *g);
    }
}

} // namespace engine
