// The world's timed work: routines and delayed calls.
#include "engine/core/World.h"
#include "engine/core/WorldImpl.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

// ---------------------------------------------------------------- routines

RoutineId World::startRoutine(Component& owner, Routine r) {
    if (!r.valid()) return {};
    if (!owner.gameObject_->activeInHierarchy_ || owner.dying_) {
        log("Routine couldn't be started because " + owner.name() + " is inactive");
        return {};
    }
    // Lets stopTasks() skip its scan for components that never started a routine.
    owner.startedRoutines_ = true;
    auto task = std::make_unique<RoutineTask>();
    task->id = impl_->nextTaskId++;
    task->owner = &owner;
    // The task holds the address of the counter that runRoutines() reads to decide whether a sweep
    // is needed.
    task->ended = &impl_->endedTasks;
    Routine::Handle h = r.release();
    // Linked before the first resume, since the body may need its task as soon as it runs.
    h.promise().task = task.get();
    task->leaf = h;
    // The body may start further routines and make the vector reallocate. That moves the
    // unique_ptrs but not the tasks, so this reference holds.
    RoutineTask& t = *task;
    impl_->tasks.push_back(std::move(task));
    RoutineId id{t.id};
    // The routine runs to its first suspension inside this call and may already be finished on
    // return. While the flag is set, stopTasks() marks the task instead of destroying a coroutine
    // that is executing.
    t.running = true;
    h.resume();
    t.running = false;
    if (t.wait.kind == RoutineWait::Kind::FixedStep) impl_->fixedWaits = true;
    if (t.cancelled && !t.done) t.destroyChain();
    return id;
}

void World::stopRoutine(Component& owner, RoutineId id) { stopTasks(owner, id.value); }

void World::stopRoutines(Component& owner) { stopTasks(owner, 0); }

// An id of 0 matches every routine of the owner, which is how stopRoutines() uses it.
void World::stopTasks(Component& owner, unsigned long long id) {
    if (!owner.startedRoutines_) return;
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
    using K = RoutineWait::Kind;
    // A physics step with no routine waiting for one has nothing to wake.
    if (fixedPhase && !impl_->fixedWaits) return;
    // Cleared, then rebuilt during the pass: it is set again by each routine still waiting for a
    // step and by each that starts a new such wait.
    if (fixedPhase) impl_->fixedWaits = false;
    // The count is fixed up front. Routines started during the pass have already run to their
    // first wait and are not resumed again in it. Indexing also survives a reallocation.
    const size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = tasks[i].get();
        const RoutineWait& w = t->wait;
        // Most routines sleep on game time: those not yet due are passed over first.
        if (!fixedPhase && w.kind == K::GameTime && !(time_.time >= w.deadline - 1e-9)) continue;
        if (t->done || t->cancelled || t->running || !t->leaf) continue;
        bool ready = false;
        if (fixedPhase) {
            if (w.kind != K::FixedStep) continue;
            // Strictly greater, so a wait holding step 7 is ready at step 8, not within step 7
            // itself.
            ready = time_.fixedStepCount > w.fixedStep;
            if (!ready) impl_->fixedWaits = true;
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
                // An empty predicate counts as met. A predicate can also stop its own routine,
                // which is why done and cancelled are tested once more before resuming.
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
        // The wait is spent; an until() predicate is let go before the routine goes on.
        t->wait.kind = K::None;
        if (t->wait.predicate) t->wait.predicate = nullptr;
        t->running = true;
        t->leaf.resume();
        t->running = false;
        if (t->wait.kind == K::FixedStep) impl_->fixedWaits = true;
        if (t->cancelled && !t->done) t->destroyChain();
    }
    if (impl_->endedTasks == 0) return;
    unsigned kept = 0;
    // With three tasks ended and one of them still running, two are erased and the counter becomes
    // 1, so the next full pass sweeps again.
    std::erase_if(tasks, [&kept](const std::unique_ptr<RoutineTask>& t) {
        if (!t->done) return false;
        if (!t->running) return true;
        ++kept; // still unwinding: swept next time
        return false;
    });
    impl_->endedTasks = kept;
}

// ---------------------------------------------------------------- delayed calls

void World::invoke(Component& owner, std::string_view op, float delay, float interval) {
    owner.madeInvokes_ = true;
    Impl::Delayed d;
    d.owner = Ref<Component>(&owner);
    d.op = std::string(op);
    // A negative delay counts as zero. The call still waits for runDelayed() and is not made from
    // here.
    d.due = time_.time + std::max(0.f, delay);
    d.interval = interval;
    // The number breaks ties between equal due times and also identifies the entry in
    // runDelayed(). It shares its sequence with after().
    d.seq = impl_->nextSeq++;
    impl_->delayed.push_back(std::move(d));
}

void World::cancelInvoke(Component& owner, std::string_view op) {
    if (!owner.madeInvokes_) return;
    // Entries are marked, not erased, because this may be called from a delayed call while
    // runDelayed() is working through the list. An empty op matches all of the owner's calls.
    for (auto& d : impl_->delayed)
        if (d.owner.get() == &owner && (op.empty() || d.op == op)) d.cancelled = impl_->delayedSpent = true;
}

// A one-shot call is marked cancelled before it runs, so it reads as not invoking from inside
// itself; a repeating one still reads true.
bool World::isInvoking(const Component& owner, std::string_view op) const {
    if (!owner.madeInvokes_) return false;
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
        if (time_.time >= d.due - 1e-9 && !d.cancelled && d.owner) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const auto& x = impl_->delayed[a];
        const auto& y = impl_->delayed[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    // Calls can append to the list and move its storage, so each entry is found afresh by number.
    // The lookup also notices entries cancelled by an earlier call of this pass.
    std::vector<unsigned long long> seqs;
    for (size_t i : due)
        seqs.push_back(impl_->delayed[i].seq);
    for (auto seq : seqs) {
        auto it = std::find_if(impl_->delayed.begin(), impl_->delayed.end(),
                               [&](const auto& d) { return d.seq == seq; });
        if (it == impl_->delayed.end() || it->cancelled || !it->owner) continue;
        Component* c = it->owner.get();
        // Copied, since the call may add entries and move the string it came from.
        std::string op = it->op;
        if (it->interval > 0.f)
            it->due += it->interval;
        else
            it->cancelled = impl_->delayedSpent = true;
        std::string error;
        if (!c->call(op, {}, nullptr, &error))
            log("Trying to Invoke method: " + c->typeInfo().name + "." + op +
                " couldn't be called: " + error);
    }
    if (impl_->delayedSpent) {
        impl_->delayedSpent = false;
        std::erase_if(impl_->delayed, [](const Impl::Delayed& d) { return d.cancelled || !d.owner; });
    }

    // Ready functions leave the member list before any runs, so an after() made by one of them
    // waits for the next pass. An after(0) made by a named call above still runs in this one.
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

} // namespace engine
