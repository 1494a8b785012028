/*
 * Passes control between nested coroutine frames and records what a started routine waits for.
 * Awaiting a child makes it the task's leaf and runs it at once; when it ends, control returns to
 * its parent or the whole chain ends. The wait functions fill a RoutineWait from the current
 * world's clocks, and awaiting one stores it in the task.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineTask.h"
#include "engine/core/World.h"

#include <exception>

namespace engine {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // Both are copied out first, because destroy() frees the promise that holds them.
    RoutineTask* task = h.promise().task;
    Handle parent = h.promise().parent;
    h.destroy();
    if (!task) return std::noop_coroutine();
    if (parent && !task->failed) {
        task->leaf = parent;
        // Returning the handle resumes the parent immediately, without waiting for another frame.
        return parent;
    }
    // Finished (or failed): the outer frames, if any, end with it.
    task->leaf = parent;
    // If A awaits B, B awaits C and C throws, C's frame is already gone and this destroys B, then
    // A. Neither can catch C's exception.
    task->destroyChain();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log(std::string("A routine stopped on an error: ") + e.what());
    } catch (...) {
        log("A routine stopped on an unknown error");
    }
    if (task) task->failed = true;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    // The child shares its parent's task, so its own waits land in the same record.
    child.promise().task = task;
    child.promise().parent = parent;
    if (task) task->leaf = child;
    return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    // Field by field: most waits carry no predicate, and moving an empty one still costs.
    RoutineWait& w = task->wait;
    w.kind = wait.kind;
    w.deadline = wait.deadline;
    w.frame = wait.frame;
    w.fixedStep = wait.fixedStep;
    // Also runs when only the old wait had a predicate, which clears it and releases its captures.
    if (wait.predicate || w.predicate) w.predicate = std::move(wait.predicate);
}

namespace {
WaitAwaiter make(RoutineWait::Kind kind) {
    WaitAwaiter a;
    a.wait.kind = kind;
    return a;
}
} // namespace

WaitAwaiter seconds(float s) {
    WaitAwaiter a = make(RoutineWait::Kind::GameTime);
    const TimeState& t = World::current().time();
    // The deadline is fixed when seconds() is called: at time 10, seconds(2.5) ends at 12.5.
    // Inside a physics step it counts from the fixed clock.
    a.wait.deadline = (t.inFixedStep ? t.fixedTime : t.time) + double(s);
    return a;
}

WaitAwaiter realtime(float s) {
    WaitAwaiter a = make(RoutineWait::Kind::RealTime);
    a.wait.deadline = World::current().time().unscaledTime + double(s);
    return a;
}

WaitAwaiter nextFrame() {
    WaitAwaiter a = make(RoutineWait::Kind::Frame);
    a.wait.frame = World::current().time().frameCount;
    return a;
}

WaitAwaiter detail::untilPredicate(std::function<bool()> predicate) {
    WaitAwaiter a = make(RoutineWait::Kind::Until);
    a.wait.predicate = std::move(predicate);
    return a;
}

WaitAwaiter fixedStep() {
    WaitAwaiter a = make(RoutineWait::Kind::FixedStep);
    a.wait.fixedStep = World::current().time().fixedStepCount;
    return a;
}

} // namespace engine
