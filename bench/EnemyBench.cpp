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
#include <iterator>
#include <string>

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
// the enemies itself. Two loads with the same seed drive the same road.
engine::GameObject& startRun(engine::World& world, uint64_t seed) {
    bench::loadGameplay(world, 6, seed);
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

// Where the traffic stands decides much of a frame's cost, so one road would make the figure a
// matter of that road's luck: the runs are taken on a few seeds and added up.
constexpr uint64_t kSeeds[] = {5, 6, 7, 8};

// Null when the run counts, or what was wrong with it.
const char* measureRoad(uint64_t seed, double& withEnemy, double& without) {
    // The same run twice, measured over the same stretch of road and time: once alone, once
    // with the pair and the helicopter sent at the same moment.
    {
        engine::World world;
        startRun(world, seed);
        world.advance(kApproach);
        without = frameMicros(world, kFrames);
    }
    engine::World world;
    engine::GameObject& car = startRun(world, seed);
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
        car.transform().position().z < 100.f)
        return "the run did not get under way with the pair beside the car";
    const AnimationForHeli* heli = AnimationForHeli::Instance.get();
    if (!heli || !heli->OnOff) return "the helicopter was not over the road through the run";
    const DamageManager* health = DamageManager::Instance.get();
    if (!health || health->HP <= 0.f) return "the car was destroyed during the run";
    return nullptr;
}

void BM_EnemyFrame(benchmark::State& state) {
    double withEnemy = 0, without = 0;
    for (auto _ : state) {
        withEnemy = without = 0;
        for (uint64_t seed : kSeeds) {
            double with = 0, alone = 0;
            if (const char* fault = measureRoad(seed, with, alone)) {
                const std::string why = "seed " + std::to_string(seed) + ": " + fault;
                state.SkipWithError(why.c_str());
                return;
            }
            withEnemy += with / std::size(kSeeds);
            without += alone / std::size(kSeeds);
        }
    }
    state.counters["enemy_frame_us"] = withEnemy;
    state.counters["no_enemy_frame_us"] = without;
    state.counters["enemy_frame_ratio"] = without > 0 ? withEnemy / without : 0.0;
}
BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
