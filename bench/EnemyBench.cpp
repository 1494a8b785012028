// What the enemies cost: the headless frame of a level run with a simple-car pair pursuing the
// player (weaving, quiet and firing phases, taunts) and an attack helicopter over the road (its
// runs, then hanging in front with its gun), next to the same run without them over the same
// frames, so the road, traffic, searchlight and car are alike.
#include "content/Scenes.h"
#include "content/templates/Aircraft.h"
#include "content/templates/EnemyCars.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/DamageManager.h"
#include "game/enemies/AnimationForHeli.h"
#include "game/shell/SavedState.h"

#include "bench/GameplayRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 3000;     // 50 game seconds: several quiet and firing phases
constexpr double kCountIn = 6.0;  // game seconds until the run is under way
constexpr double kApproach = 5.0; // game seconds for the pair to come up beside the car
constexpr float kEnduringHealth = 1e6f;

double frameMicros(engine::World& world, int frames) {
    const auto t0 = Clock::now();
    world.frames(frames);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
}

// Loads level 6 and gets the run under way; the director stays out of it, since the bench sends
// the enemies itself. Every load is seeded alike, so two loads drive the same road.
engine::GameObject& startRun(engine::World& world) {
    bench::loadGameplay(world, 6);
    if (auto* director = world.find("CarCheck")) director->setActive(false);
    bench::startGameplay(world);
    world.advance(kCountIn);
    engine::GameObject* car = world.findWithTag("Player");
    if (!car) {
        std::fputs("bench: the run has no player car\n", stderr);
        std::abort();
    }
    return *car;
}

void BM_EnemyFrame(benchmark::State& state) {
    double withEnemy = 0, without = 0;
    for (auto _ : state) {
        // The same run twice, measured over the same stretch of road and time: once alone, once
        // with the pair and the helicopter sent at the same moment.
        {
            engine::World world;
            startRun(world);
            world.advance(kApproach);
            without = frameMicros(world, kFrames);
        }
        engine::World world;
        engine::GameObject& car = startRun(world);
        // Their fire would bring the car down long before the end, and a lost run costs
        // nothing: the car takes every hit but lasts the whole measured run.
        if (auto* health = DamageManager::Instance.get()) health->HP = kEnduringHealth;
        auto& pair = engine::instantiate(content::enemyCarTemplates().simplePair);
        engine::instantiate(content::aircraftTemplates().helicopter);
        world.advance(kApproach);
        withEnemy = frameMicros(world, kFrames);
        // Only a run with the car on the road and the pair level with it counts, with the
        // helicopter still up, hanging in front after its runs, and the car still alive.
        if (std::abs(pair.transform().position().z - car.transform().position().z) > 1.f ||
            car.transform().position().z < 100.f) {
            state.SkipWithError("the run did not get under way with the pair beside the car");
            break;
        }
        const AnimationForHeli* heli = AnimationForHeli::Instance.get();
        if (!heli || !heli->OnOff) {
            state.SkipWithError("the helicopter was not over the road through the run");
            break;
        }
        const DamageManager* health = DamageManager::Instance.get();
        if (!health || health->HP <= 0.f) {
            state.SkipWithError("the car was destroyed during the run");
            break;
        }
    }
    state.counters["enemy_frame_us"] = withEnemy;
    state.counters["no_enemy_frame_us"] = without;
    state.counters["enemy_frame_ratio"] = without > 0 ? withEnemy / without : 0.0;
}
BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
