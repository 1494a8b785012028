// Timed sequences and delayed calls: game time against real time, per-frame predicates, nesting,
// and routines that end with their object.
#include "Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

long long frameNow() { return World::current().time().frameCount; }
// Stamps a note with the frame it was made in, so "game@120" means the wait ended in frame 120.
std::string at(const std::string& what) { return what + "@" + std::to_string(frameNow()); }

// Notes when the routine's frame is freed, whichever way it ends.
struct FrameGuard {
    std::string label;
    ~FrameGuard() { probe::note(label + " freed"); }
};

// Each method is a routine that one or more tests start. They report through the probe journal, so
// a test compares the order of the notes as well as their frames.
struct Runner : Behaviour {
    // Set by the test from the id that startRoutine returns. That is in time for stopsItself,
    // which does not read it until it resumes from its first wait.
    RoutineId self;

    Routine waitGame(float s) {
        co_await seconds(s);
        probe::note(at("game"));
    }
    Routine waitReal(float s) {
        co_await realtime(s);
        probe::note(at("real"));
    }
    // The label is taken by value because the routine outlives the call that made it; its copy
    // lives in the routine's frame.
    Routine everyFrame(std::string label) {
        FrameGuard g{label};
        for (;;) {
            co_await nextFrame();
            probe::note(at(label));
        }
    }
    Routine waitUntil(const bool* flag, int* checks) {
        // The lambda copies the two pointers, so the variables they point to must outlive the
        // wait. Each evaluation counts itself, which lets the test see how often it runs.
        co_await until([=] {
            ++*checks;
            return *flag;
        });
        probe::note(at("until"));
    }
    // A predicate that owns what it watches: named before the co_await (see until()).
    Routine waitForRef(Ref<GameObject> target) {
        auto gone = [target] { return !target; };
        co_await until(gone);
        probe::note(at("target gone"));
    }
    Routine afterStep() {
        co_await fixedStep();
        // deltaTime equals the fixed step while physics is stepping, so the note tells whether the
        // routine resumed inside the step or merely in the same frame.
        probe::note(at(Time::deltaTime() == Time::fixedDeltaTime() ? "step(in step)" : "step"));
    }
    // Starts on frames, then counts physics steps, the last ones from inside a nested routine.
    Routine framesThenSteps() {
        co_await nextFrame();
        probe::note(at("frame"));
        co_await fixedStep();
        probe::note(at("step"));
        co_await fixedStep();
        probe::note(at("step"));
        co_await seconds(0.05f);
        co_await afterStep();
    }
    Routine inner(std::string label, float s) {
        probe::note(at(label + " begins"));
        co_await seconds(s);
        probe::note(at(label + " ends"));
    }
    // Has no wait at all; the co_return is what makes it a routine.
    Routine instant() {
        probe::note("instant");
        co_return;
    }
    Routine middle() {
        co_await inner("inner", 0.1f);
        co_await instant();
        probe::note(at("middle ends"));
    }
    Routine outer() {
        FrameGuard g{"outer"};
        probe::note("outer begins");
        co_await middle();
        probe::note(at("outer ends"));
    }
    Routine stopsItself() {
        FrameGuard g{"self"};
        co_await nextFrame();
        // Stopping does not cut off the running code: the note below is still made, and the
        // routine ends at its next wait.
        stopRoutine(self);
        probe::note(at("stopped"));
        co_await nextFrame();
        probe::note("resumed after stop");
    }
    Routine stopsEveryone() {
        co_await nextFrame();
        stopAllRoutines();
        co_await nextFrame();
        // This note must not turn up in the journal, and the test for it would fail if it did.
        probe::note("resumed after stopAll");
    }
    Routine fails() {
        co_await nextFrame();
        throw std::runtime_error("tyre blew");
    }
};

class Routines : public ::testing::Test {
protected:
    // The journal outlives each test, so what earlier ones left is dropped here.
    void SetUp() override { probe::take(); }
    // Declared before go and r because members are built in order and both are made from it.
    TestWorld world;
    GameObject& go = world.spawn("Runner");
    Runner& r = go.add<Runner>();
};

} // namespace

TEST_F(Routines, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    world.time().timeScale = 0.5f;
    r.startRoutine(r.waitGame(1.f));
    r.startRoutine(r.waitReal(1.f));
    // Frames are 1/60 s of real time. One real second is 60 frames, and at half speed one game
    // second takes 120, so 130 frames cover both.
    world.frames(130);
    EXPECT_EQ(probe::take(), (Lines{"real@60", "game@120"}));
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    r.startRoutine(r.everyFrame("tick"));
    world.frames(3);
    EXPECT_EQ(probe::take(), (Lines{"tick@1", "tick@2", "tick@3"}));
}

TEST_F(Routines, UntilChecksItsPredicateOncePerFrame) {
    bool ready = false;
    int checks = 0;
    r.startRoutine(r.waitUntil(&ready, &checks));
    // Starting the routine does not evaluate the predicate; the first check comes with the first
    // frame.
    EXPECT_EQ(checks, 0);
    world.frames(4);
    EXPECT_EQ(checks, 4);
    ready = true;
    world.frame();
    EXPECT_EQ(checks, 5);
    // Once the predicate has been true it is not asked again, so the count stays at 5.
    world.frames(3);
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(probe::take(), (Lines{"until@5"}));
}

TEST_F(Routines, UntilWithAnOwningPredicateSurvivesItsTarget) {
    auto& target = world.spawn("Target");
    r.startRoutine(r.waitForRef(Ref<GameObject>(target)));
    r.startRoutine(r.waitForRef(Ref<GameObject>(target)));
    world.frames(2);
    // Destroyed after frame 2, the target lasts through frame 3 and is gone when the predicates
    // run in frame 4.
    destroy(target);
    world.frames(3);
    EXPECT_EQ(probe::take(), (Lines{"target gone@4", "target gone@4"}));
}

TEST_F(Routines, FixedStepResumesInsideThePhysicsStep) {
    r.startRoutine(r.afterStep());
    world.frame(); // 1/60 s: no step is due yet
    EXPECT_TRUE(probe::take().empty());
    // Two frames make 0.033 s, which is enough for one 0.02 s step.
    world.frame();
    EXPECT_EQ(probe::take(), (Lines{"step(in step)@2"}));
}

TEST_F(Routines, AWaitForAStepAfterOtherWaitsIsStillWoken) {
    // Steps fall in frames 2 to 6 (1/60 s frames, 0.02 s steps), then none in frame 7.
    r.startRoutine(r.framesThenSteps());
    // The tick marks each frame, and shows that a step wait is resumed before the per-frame waits
    // of the same frame.
    r.startRoutine(r.everyFrame("tick"));
    world.frames(8);
    // The first two step waits are met in frames 2 and 3. The 0.05 s wait lasts about 3 frames and
    // ends after the step of frame 6, so with no step in frame 7 the nested wait is met in frame
    // 8.
    EXPECT_EQ(probe::take(), (Lines{"frame@1", "tick@1", "step@2", "tick@2", "step@3", "tick@3", "tick@4",
                                    "tick@5", "tick@6", "tick@7", "step(in step)@8", "tick@8"}));
}

TEST_F(Routines, NestedRoutinesRunToTheirEndBeforeTheOuterGoesOn) {
    r.startRoutine(r.outer());
    // Everything up to the first wait runs inside startRoutine.
    EXPECT_EQ(probe::take(), (Lines{"outer begins", "inner begins@0"}));
    world.frames(10);
    // 0.1 s of game time is 6 frames; the instant routine does not cost a frame.
    EXPECT_EQ(probe::take(),
              (Lines{"inner ends@6", "instant", "middle ends@6", "outer ends@6", "outer freed"}));
    // The nested routines are gone along with the outer one.
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, EndWithTheirObjectEvenWhenNested) {
    r.startRoutine(r.everyFrame("tick"));
    r.startRoutine(r.outer());
    world.frame();
    probe::take();
    destroy(go);
    world.frame(); // still runs this frame, freed at its end
    // The outer routine is suspended deep inside inner, yet its own frame is freed too, so its
    // guard leaves a note.
    EXPECT_EQ(probe::take(), (Lines{"tick@2", "tick freed", "outer freed"}));
    world.frames(10);
    EXPECT_TRUE(probe::take().empty());
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, DeactivationStopsRoutinesAndCancelsDelayedCalls) {
    struct Launcher : Behaviour {
        int launches = 0;
        void Launch() { ++launches; }
        static void describe(Operations<Launcher>& ops) { ops.operation("Launch", &Launcher::Launch); }
    };
    auto& launcher = go.add<Launcher>();
    // Due after half a second, well within the full second that the test runs at the end.
    launcher.invoke("Launch", 0.5f);
    r.startRoutine(r.everyFrame("tick"));
    world.frame();
    go.setActive(false);
    // Both notes are there before another frame runs, so the routine was freed by setActive
    // itself.
    EXPECT_EQ(probe::take(), (Lines{"tick@1", "tick freed"}));
    EXPECT_FALSE(launcher.isInvoking("Launch"));
    // Switching the object on again brings back neither the routine nor the delayed call.
    go.setActive(true);
    world.advance(1.0);
    EXPECT_TRUE(probe::take().empty());
    EXPECT_EQ(launcher.launches, 0);
}

TEST_F(Routines, DisablingTheComponentAloneKeepsThemRunning) {
    r.startRoutine(r.everyFrame("tick"));
    // Disabling the component is weaker than deactivating its object: the routine goes on.
    r.setEnabled(false);
    world.frame();
    EXPECT_EQ(probe::take(), (Lines{"tick@1"}));
}

TEST_F(Routines, ARoutineCanStopItselfOrEveryRoutineOfItsComponent) {
    r.self = r.startRoutine(r.stopsItself());
    world.frames(3);
    // The code up to its next wait still runs; then it is gone for good.
    EXPECT_EQ(probe::take(), (Lines{"stopped@1", "self freed"}));

    r.startRoutine(r.everyFrame("tick"));
    r.startRoutine(r.stopsEveryone());
    world.frames(3);
    // The tick was started first, so it still makes its note in frame 4 before the other routine
    // stops them all.
    EXPECT_EQ(probe::take(), (Lines{"tick@4", "tick freed"}));
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, StoppedFromOutsideByItsId) {
    RoutineId id = r.startRoutine(r.everyFrame("a"));
    r.startRoutine(r.everyFrame("b"));
    world.frame();
    // The routine is freed at this call, which is why "a freed" comes before the note of frame 2.
    r.stopRoutine(id);
    world.frame();
    EXPECT_EQ(probe::take(), (Lines{"a@1", "b@1", "a freed", "b@2"}));
}

TEST_F(Routines, AnErrorEndsOnlyThatRoutine) {
    r.startRoutine(r.fails());
    r.startRoutine(r.everyFrame("tick"));
    world.frames(2);
    EXPECT_TRUE(logging::contains("A routine stopped on an error: tyre blew"));
    // The failing routine comes first in the frame, and the tick after it still runs in that same
    // frame and the next.
    EXPECT_EQ(probe::take(), (Lines{"tick@1", "tick@2"}));
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    go.setActive(false);
    // The id that comes back tests as false. An empty journal below, without even a "freed" note,
    // shows that the body did not reach its guard.
    EXPECT_FALSE(r.startRoutine(r.everyFrame("tick")));
    EXPECT_TRUE(logging::contains("inactive"));
    EXPECT_TRUE(probe::take().empty()); // it never began
}

// ---------------------------------------------------------------- delayed calls by name

namespace {
// Records each call with its frame, so the tests can check when it ran as well as how often.
struct Turret : Behaviour {
    std::vector<std::string> calls;
    void Launch() { calls.push_back(at("Launch")); }
    void Tick() { calls.push_back(at("Tick")); }
    static void describe(Operations<Turret>& ops) {
        ops.operation("Launch", &Turret::Launch).operation("Tick", &Turret::Tick);
    }
};
} // namespace

TEST(DelayedCalls, InvokeRunsOnceOnGameTime) {
    TestWorld world;
    auto& t = world.spawn("Turret").add<Turret>();
    world.time().timeScale = 0.5f;
    t.invoke("Launch", 1.f);
    EXPECT_TRUE(t.isInvoking("Launch"));
    // Due at frame 120, because half speed doubles the 60 frames of a second. The 80 frames after
    // that would show a second call if there were one.
    world.frames(200);
    EXPECT_EQ(t.calls, (Lines{"Launch@120"}));
    EXPECT_FALSE(t.isInvoking("Launch"));
}

TEST(DelayedCalls, InvokeRepeatingUntilCancelledByName) {
    TestWorld world;
    auto& t = world.spawn("Turret").add<Turret>();
    t.invokeRepeating("Tick", 0.5f, 0.25f);
    t.invoke("Launch", 2.f);
    world.advance(1.0);
    // The first call comes after 0.5 s, which is frame 30, and then one every 0.25 s, or 15
    // frames.
    EXPECT_EQ(t.calls, (Lines{"Tick@30", "Tick@45", "Tick@60"}));
    t.cancelInvoke("Tick");
    EXPECT_FALSE(t.isInvoking("Tick"));
    EXPECT_TRUE(t.isInvoking("Launch")); // only the named call is cancelled
    // Reaches 2.1 s in all, just past the Launch due at 2 s. Three ticks and one Launch make the 4
    // calls.
    world.advance(1.1);
    EXPECT_EQ(t.calls.back(), "Launch@120");
    EXPECT_EQ(t.calls.size(), 4u);

    t.invokeRepeating("Tick", 0.f, 0.1f);
    t.invoke("Launch", 0.5f);
    // Without a name every pending call of the component is cancelled, even the Tick that was due
    // at once.
    t.cancelInvoke();
    world.advance(1.0);
    EXPECT_EQ(t.calls.size(), 4u);
}

TEST(DelayedCalls, AnUnknownOperationIsLoggedNotFatal) {
    TestWorld world;
    auto& t = world.spawn("Turret").add<Turret>();
    t.invoke("Reload", 0.1f);
    // Runs past the due time of 0.1 s, so the test holds whether the name is reported when it is
    // scheduled or when it falls due.
    world.advance(0.2);
    EXPECT_TRUE(logging::contains("Reload"));
    EXPECT_TRUE(t.calls.empty());
}

TEST(DelayedCalls, DroppedWhenTheObjectIsDestroyed) {
    TestWorld world;
    auto& go = world.spawn("Turret");
    auto& t = go.add<Turret>();
    t.invokeRepeating("Tick", 0.f, 0.1f);
    destroy(go);
    world.advance(1.0);
    // The component is gone by now and its list of calls cannot be read, so the test looks for a
    // complaint in the log instead.
    EXPECT_FALSE(logging::contains("Tick"));
}
