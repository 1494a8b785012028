// Physics steps per frame, the cap on long frames, and what Time reports inside each phase.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

using namespace engine;

namespace {
// Counts physics steps per frame and remembers what Time said during them.
struct StepCounter : Behaviour {
    std::vector<int> perFrame;
    int steps = 0;
    float stepDelta = 0.f;
    std::vector<float> stepTimes;
    void fixedUpdate() override {
        ++steps;
        stepDelta = Time::deltaTime();
        stepTimes.push_back(Time::time());
    }
    void update() override { perFrame.push_back(std::exchange(steps, 0)); }
};
} // namespace

TEST(FrameLoop, FixedStepsFollowTheAccumulator) {
    struct Case {
        const char* name;
        double frameSeconds;
        float timeScale;
        std::vector<int> steps;
    } cases[] = {
        // 1/60 s frames against 0.02 s steps: five steps every six frames.
        {"60 fps", 1.0 / 60, 1.f, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
        {"50 fps", 0.02, 1.f, {1, 1, 1, 1}},
        {"25 fps", 0.04, 1.f, {2, 2, 2}},
        {"30 fps at half speed", 1.0 / 30, 0.5f, {0, 1, 1, 1, 1, 1}},
        {"paused", 1.0 / 60, 0.f, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        TestWorld world(c.frameSeconds);
        world.time().timeScale = c.timeScale;
        auto& counter = world.spawn("Counter").add<StepCounter>();
        world.frames(int(c.steps.size()));
        EXPECT_EQ(counter.perFrame, c.steps) << c.name;
    }
}

TEST(FrameLoop, ALongFrameIsCappedByTheMaximumDeltaTime) {
    TestWorld world(1.0); // a one-second stall
    auto& counter = world.spawn("Counter").add<StepCounter>();
    world.frame();
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, world.time().maximumDeltaTime);
    EXPECT_NEAR(Time::time(), 1.f / 3.f, 1e-5f);
    // 1/3 s of game time holds 16 whole steps; the remainder carries into the next frame.
    world.frame();
    EXPECT_EQ(counter.perFrame, (std::vector<int>{16, 17}));
}

// A physics step of no time would never let a frame end.
TEST(FrameLoop, AStepOfNoTimeIsRefusedAndNeverStallsAFrame) {
    TestWorld world(0.04);
    auto& counter = world.spawn("Counter").add<StepCounter>();
    logging::clear();
    for (float bad : {0.f, -0.02f, std::numeric_limits<float>::quiet_NaN()}) {
        Time::setFixedDeltaTime(bad);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    }
    EXPECT_EQ(logging::take().size(), 3u);
    Time::setFixedDeltaTime(0.01f);
    world.frame();
    EXPECT_EQ(counter.perFrame.back(), 4);

    world.time().fixedDeltaTime = 0.f; // written past the setter
    world.frame();
    EXPECT_EQ(counter.perFrame.back(), 2);
    EXPECT_TRUE(logging::contains("would stall every frame"));
}

TEST(FrameLoop, TimeInsideAStepIsTheStepsTime) {
    TestWorld world(0.04);
    auto& counter = world.spawn("Counter").add<StepCounter>();
    world.frames(2);
    EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f);
    ASSERT_EQ(counter.stepTimes.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(counter.stepTimes[i], 0.02f * float(i + 1), 1e-5f);
    EXPECT_NEAR(Time::time(), 0.08f, 1e-5f); // outside the step: the frame's time
    EXPECT_NEAR(Time::deltaTime(), 0.04f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(FrameLoop, AdvanceRunsWholeFramesOfGameTime) {
    TestWorld world;
    world.time().timeScale = 2.f;
    world.advance(1.0);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5f, 1e-5f);
}

namespace {
std::vector<std::string> order;

struct Recorder : System {
    void beginFrame() override { order.push_back("input"); }
    void physicsStep(float) override { order.push_back("physics"); }
    void afterUpdate() override { order.push_back("afterUpdate"); }
    void afterLateUpdate() override { order.push_back("afterLateUpdate"); }
    void render() override { order.push_back("render"); }
    void afterGUI() override { order.push_back("afterGUI"); }
    void objectDestroyed(GameObject& g) override { order.push_back("destroyed " + g.name()); }
};

struct Phases : Behaviour {
    void start() override { order.push_back("start"); }
    void fixedUpdate() override { order.push_back("fixedUpdate"); }
    void update() override { order.push_back("update"); }
    void lateUpdate() override { order.push_back("lateUpdate"); }
    void onGUI() override { order.push_back("onGUI"); }
    void Fire() { order.push_back("invoke"); }
    static void describe(Operations<Phases>& ops) { ops.operation("Fire", &Phases::Fire); }
    Routine onStep() {
        co_await fixedStep();
        order.push_back("routine(step)");
    }
    Routine onFrame() {
        co_await nextFrame();
        order.push_back("routine(frame)");
    }
};
} // namespace

TEST(FrameLoop, PhasesRunInTheDocumentedOrder) {
    TestWorld world(0.02); // exactly one physics step per frame
    world.setBuildTable({{"Gameplay", [] { order.push_back("scene built"); }}});
    world.system<Recorder>();
    auto& p = world.spawn("Player").add<Phases>();
    auto& doomed = world.spawn("Wreck");
    p.startRoutine(p.onStep());
    p.startRoutine(p.onFrame());
    p.invoke("Fire", 0.f);
    loadSceneAsync(0, LoadSceneMode::Additive);
    destroy(doomed);
    order.clear();
    world.frame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "start", "fixedUpdate", "physics", "routine(step)",
                                               "update", "afterUpdate", "routine(frame)", "invoke",
                                               "lateUpdate", "afterLateUpdate", "scene built", "render",
                                               "onGUI", "afterGUI", "destroyed Wreck"}));
}

// The window app reads the wall clock, headless runs a virtual one; changing over must neither
// jump the clock (a routine waiting on real time would fire at once) nor run it backwards.
TEST(FrameLoop, SwitchingClocksKeepsRealTimeContinuous) {
    TestWorld world;
    world.frames(60);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);

    world.useRealClock();
    EXPECT_FALSE(world.virtualClock());
    world.frame();
    // A frame of the wall clock takes next to nothing here; generous for a loaded machine.
    EXPECT_GE(Time::unscaledTime(), 1.f);
    EXPECT_LT(Time::unscaledTime(), 1.5f);
    EXPECT_LT(Time::unscaledDeltaTime(), 0.5f);
    const float onRealClock = Time::unscaledTime();

    world.useVirtualClock(0.25);
    world.frame();
    EXPECT_NEAR(Time::unscaledTime(), onRealClock + 0.25f, 1e-4f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.25f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), Time::unscaledTime(), 1e-6f);
}

namespace {
template <int N> struct LateSystem : engine::System {
    int frames = 0;
    void beginFrame() override { ++frames; }
};
// Its first frame brings in more systems than the list has room for.
struct GrowingSystem : engine::System {
    engine::World* world = nullptr;
    template <int... N> void addAll(std::integer_sequence<int, N...>) {
        (world->system<LateSystem<N>>(), ...);
    }
    void beginFrame() override {
        if (!world) return;
        addAll(std::make_integer_sequence<int, 40>{});
        world = nullptr;
    }
};
} // namespace

TEST(FrameLoop, ASystemMadeInsideAPhaseJoinsTheLoopSafely) {
    TestWorld world;
    world.system<GrowingSystem>().world = &world;
    world.system<LateSystem<-1>>(); // the loop still has work after the growing one
    world.frames(2);
    EXPECT_GE(world.system<LateSystem<39>>().frames, 1);
}

// Systems are found by a slot their type draws once for the whole program; each world still has
// its own, made on first use.
TEST(FrameLoop, EachWorldHasItsOwnSystems) {
    TestWorld first;
    EXPECT_EQ(first.findSystem<LateSystem<100>>(), nullptr);
    auto& mine = first.system<LateSystem<100>>();
    EXPECT_EQ(first.findSystem<LateSystem<100>>(), &mine);
    EXPECT_EQ(&first.system<LateSystem<100>>(), &mine);
    {
        TestWorld second;
        EXPECT_EQ(second.findSystem<LateSystem<100>>(), nullptr);
        auto& theirs = second.system<LateSystem<100>>();
        EXPECT_NE(&theirs, &mine);
        second.frames(3);
        EXPECT_EQ(theirs.frames, 3);
    }
    first.makeCurrent();
    first.frames(1);
    EXPECT_EQ(mine.frames, 1);
}
