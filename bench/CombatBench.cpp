// What a fight costs: the headless frame of a level run with a simple-car pair beside the player
// in its firing phases, both machine guns held and missiles in flight, next to the same run's
// frames with the pair there and no one firing, measured in one world.
#include "content/Scenes.h"
#include "content/templates/EnemyCars.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/GunHandle.h"
#include "game/combat/GunHandle1.h"
#include "game/combat/GunHandle2.h"
#include "game/combat/MoverBullet.h"
#include "game/enemies/EnemyDamageManager.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/SavedState.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 3000;         // 50 game seconds: several quiet and firing phases of the pair
constexpr double kCountIn = 6.0;      // game seconds until the run is under way and the guns armed
constexpr double kApproach = 5.0;     // game seconds for the pair to come up beside the car
constexpr float kMissileEvery = 1.5f; // seconds: a missile always in flight

double frameMicros(engine::World& world, int frames) {
    const auto t0 = Clock::now();
    world.frames(frames);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
}

void BM_CombatFrame(benchmark::State& state) {
    double firing = 0, quiet = 0;
    size_t projectiles = 0;
    for (auto _ : state) {
        engine::Resources::clear();
        engine::Resources::setRoot(HG_ASSET_DIR);
        engine::Prefs::openInMemory();
        engine::Prefs::setInt(SavedState::Currentlevel, 6);
        engine::Random::seed(5);
        engine::World world;
        world.useVirtualClock(1.0 / 60.0);
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::Gameplay);
        // The director stays out of it: the bench sends the pair itself, and the pair never dies.
        if (auto* director = world.find("CarCheck")) director->setActive(false);
        VX_GamePlayHandler::Instacne->StartGameplay();
        world.advance(kCountIn);
        engine::instantiate(content::enemyCarTemplates().simplePair);
        world.advance(kApproach);
        for (auto* enemy : world.findObjectsOfType<EnemyDamageManager>())
            enemy->HP = 1e9f;
        quiet = frameMicros(world, kFrames);

        GunHandle::Instance->IsFirePress();
        GunHandle1::Instance->IsFirePress();
        GunHandle2::Instance->maxTime = kMissileEvery;
        GunHandle2::Instance->IsFirePress();
        world.advance(1.0);
        projectiles = world.findObjectsOfType<MoverBullet>().size();
        firing = frameMicros(world, kFrames);
        if (projectiles == 0 || !VX_PlayerHandler::Instance) {
            state.SkipWithError("the guns did not fire");
            break;
        }
    }
    state.counters["combat_frame_us"] = firing;
    state.counters["combat_quiet_frame_us"] = quiet;
    state.counters["combat_frame_ratio"] = quiet > 0 ? firing / quiet : 0.0;
    state.counters["combat_projectiles_count"] = double(projectiles);
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
