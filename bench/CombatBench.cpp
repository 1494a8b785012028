// What a fight costs: the headless frame of a level run with a simple-car pair beside the player
// shooting at it, both machine guns held and missiles in flight, next to the same run's frames
// with the pair there and the player not firing, measured in one world.
#include "content/Scenes.h"
#include "content/templates/EnemyCars.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/DamageManager.h"
#include "game/combat/GunHandle.h"
#include "game/combat/GunHandle1.h"
#include "game/combat/GunHandle2.h"
#include "game/combat/MoverBullet.h"
#include "game/combat/MoverMissile.h"
#include "game/enemies/BulletMoveToPlayer.h"
#include "game/enemies/EnemyDamageManager.h"
#include "game/enemies/FieldOfView.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/SavedState.h"

#include "bench/GameplayRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 3000;         // 50 game seconds: several quiet and firing phases of the pair
constexpr double kCountIn = 6.0;      // game seconds until the run is under way and the guns armed
constexpr double kApproach = 5.0;     // game seconds for the pair to come up beside the car
constexpr float kMissileEvery = 1.5f; // seconds: a missile always in flight

constexpr int kChunk = 30; // frames between looks at the enemies' bullets, which live half a second

// Times `frames` frames; between chunks (not timed) counts the enemy bullets and the player's
// missiles in the air.
double frameMicros(engine::World& world, int frames, size_t& enemyBullets, size_t& missiles) {
    Clock::duration spent{};
    for (int done = 0; done < frames; done += kChunk) {
        const auto t0 = Clock::now();
        world.frames(kChunk);
        spent += Clock::now() - t0;
        enemyBullets += world.findObjectsOfType<BulletMoveToPlayer>().size();
        missiles += world.findObjectsOfType<MoverMissile>().size();
    }
    return std::chrono::duration<double, std::micro>(spent).count() / frames;
}

void BM_CombatFrame(benchmark::State& state) {
    double firing = 0, quiet = 0;
    size_t projectiles = 0, enemyBullets = 0, missiles = 0;
    for (auto _ : state) {
        engine::World world;
        bench::loadGameplay(world, 6);
        // The director stays out of it: the bench sends the pair itself, and the pair never dies.
        if (auto* director = world.find("CarCheck")) director->setActive(false);
        bench::startGameplay(world);
        world.advance(kCountIn);
        engine::instantiate(content::enemyCarTemplates().simplePair);
        world.advance(kApproach);
        for (auto* enemy : world.findObjectsOfType<EnemyDamageManager>())
            enemy->HP = 1e9f;
        // The car has to last the whole measurement under the pair's guns.
        DamageManager::Instance->HP = 1e9f;
        // Quiet: the pair rides beside with its guns' eyes open but nothing in their hands.
        std::vector<std::pair<FieldOfView*, engine::GameObject*>> guns;
        for (auto* eyes : world.findObjectsOfType<FieldOfView>()) {
            guns.emplace_back(eyes, eyes->AiGun.get());
            eyes->AiGun = nullptr;
        }
        size_t quietBullets = 0, quietMissiles = 0;
        quiet = frameMicros(world, kFrames, quietBullets, quietMissiles);
        for (auto [eyes, gun] : guns)
            eyes->AiGun = gun;

        GunHandle::Instance->IsFirePress();
        GunHandle1::Instance->IsFirePress();
        GunHandle2::Instance->maxTime = kMissileEvery;
        GunHandle2::Instance->IsFirePress();
        world.advance(1.0);
        projectiles = world.findObjectsOfType<MoverBullet>().size();
        enemyBullets = 0;
        missiles = 0;
        firing = frameMicros(world, kFrames, enemyBullets, missiles);
        if (projectiles == 0 || enemyBullets == 0 || missiles == 0 || quietBullets != 0 ||
            !VX_PlayerHandler::Instance) {
            state.SkipWithError("the guns did not fire");
            break;
        }
    }
    state.counters["combat_frame_us"] = firing;
    state.counters["combat_quiet_frame_us"] = quiet;
    state.counters["combat_frame_ratio"] = quiet > 0 ? firing / quiet : 0.0;
    state.counters["combat_projectiles_count"] = double(projectiles);
    state.counters["combat_enemy_bullets_count"] = double(enemyBullets); // summed over the looks
    state.counters["combat_missiles_count"] = double(missiles);          // summed over the looks
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
