// Frame loop and routine costs. Figures are reported as counters named after the figure (see
// scripts/bench); ratios are measured side by side in the same run.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double nanos(Clock::duration d) {
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

constexpr int kObjects = 2000;
constexpr int kComponentsPerObject = 3;

// The same small piece of work for the engine components and the plain loop.
inline void work(float& v) { v = v * 0.999f + 1.f; }

struct Throttle : engine::Behaviour {
    float v = 0.f;
    void update() override { work(v); }
};
struct Steering : engine::Behaviour {
    float v = 0.f;
    void update() override { work(v); }
};
struct Gearbox : engine::Behaviour {
    float v = 0.f;
    void update() override { work(v); }
};

// The frame loop against the plainest way to run the same components: one vector of them and a
// virtual update() call each, with nothing of the loop's bookkeeping.
void BM_FrameLoop(benchmark::State& state) {
    engine::World world;
    world.useVirtualClock(1.0 / 60.0);
    std::vector<engine::Component*> plain;
    for (int i = 0; i < kObjects; ++i) {
        auto& go = world.createObject("Car");
        plain.push_back(&go.add<Throttle>());
        plain.push_back(&go.add<Steering>());
        plain.push_back(&go.add<Gearbox>());
    }
    world.frames(3); // past start()

    double frameNs = 0, plainNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.frame();
        auto t1 = Clock::now();
        for (engine::Component* c : plain)
            c->update();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        frameNs += nanos(t1 - t0);
        plainNs += nanos(t2 - t1);
    }
    double n = double(state.iterations());
    state.counters["core_frame_us"] = frameNs / n / 1000.0;
    state.counters["raw_update_loop_us"] = plainNs / n / 1000.0;
    state.counters["core_update_overhead_ratio"] = plainNs > 0 ? frameNs / plainNs : 0.0;
    state.counters["core_components"] = double(kObjects * kComponentsPerObject);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

// Components that override no per-frame hook are never visited: a big idle scene costs next to
// nothing per frame.
struct Sign : engine::Behaviour {
    int text = 0;
    void awake() override { ++text; }
};

void BM_IdleScene(benchmark::State& state) {
    engine::World world;
    world.useVirtualClock(1.0 / 60.0);
    for (int i = 0; i < 10000; ++i)
        world.createObject("Sign").add<Sign>();
    world.frames(3);
    double ns = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.frame();
        ns += nanos(Clock::now() - t0);
    }
    state.counters["core_idle_frame_us"] = ns / double(state.iterations()) / 1000.0;
}
BENCHMARK(BM_IdleScene)->Unit(benchmark::kMicrosecond);

constexpr int kRoutines = 10000;
constexpr int kRoutinesPerComponent = 100;

struct Blinker : engine::Behaviour {
    long long resumes = 0;
    engine::Routine everyFrame() {
        for (;;) {
            co_await engine::nextFrame();
            ++resumes;
        }
    }
    engine::Routine later() { co_await engine::seconds(1e6f); }
};

void BM_RoutineResume(benchmark::State& state) {
    engine::World world;
    world.useVirtualClock(1.0 / 60.0);
    std::vector<Blinker*> blinkers;
    for (int i = 0; i < kRoutines / kRoutinesPerComponent; ++i) {
        auto& b = world.createObject("Beacon").add<Blinker>();
        for (int r = 0; r < kRoutinesPerComponent; ++r)
            b.startRoutine(b.everyFrame());
        blinkers.push_back(&b);
    }
    world.frames(3);
    double ns = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.frame();
        ns += nanos(Clock::now() - t0);
    }
    benchmark::DoNotOptimize(blinkers.front()->resumes);
    double n = double(state.iterations());
    state.counters["routine_resume_ns"] = ns / n / kRoutines;
    state.counters["routine_frame_us"] = ns / n / 1000.0;
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

// Routines that wait for a deadline far away: what they cost a frame while nothing is due.
void BM_RoutineWaiting(benchmark::State& state) {
    engine::World world;
    world.useVirtualClock(1.0 / 60.0);
    for (int i = 0; i < kRoutines / kRoutinesPerComponent; ++i) {
        auto& b = world.createObject("Beacon").add<Blinker>();
        for (int r = 0; r < kRoutinesPerComponent; ++r)
            b.startRoutine(b.later());
    }
    world.frames(3);
    double ns = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.frame();
        ns += nanos(Clock::now() - t0);
    }
    state.counters["routine_waiting_ns"] = ns / double(state.iterations()) / kRoutines;
}
BENCHMARK(BM_RoutineWaiting)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
