// What the world costs in a level run: the headless frame with full traffic, the theme's scenery
// and an enemy pair on the road, the resident memory of a ten-minute drive, and the same view
// rendered offscreen at 1280x720 against the floor for its triangles on this machine (one merged
// mesh, one draw, a plain lit shader), measured side by side.
#include "content/Scenes.h"
#include "content/templates/EnemyCars.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"

#include "bench/GameplayRun.h"
#include "bench/RawFloor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1280, kH = 720;
constexpr int kFrames = 3000;
constexpr double kCountIn = 6.0, kTrafficFills = 40.0, kApproach = 5.0;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A level run of the green country under way, its traffic out on the road, an enemy pair beside
// the car.
void startRun(engine::World& world) {
    bench::loadGameplay(world, 1);
    if (auto* director = world.find("CarCheck")) director->setActive(false);
    bench::startGameplay(world);
    world.advance(kCountIn + kTrafficFills);
    engine::instantiate(content::enemyCarTemplates().simplePair);
    world.advance(kApproach);
}

void BM_WorldFrame(benchmark::State& state) {
    double frameUs = 0, rssMinute = 0, rssTen = 0;
    for (auto _ : state) {
        engine::World world;
        world.makeCurrent();
        startRun(world);
        const auto t0 = Clock::now();
        world.frames(kFrames);
        frameUs = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kFrames;
        // The drive's memory after its first minute and at ten.
        world.advance(60.0 - (kCountIn + kTrafficFills + kApproach) - kFrames / 60.0);
        rssMinute = residentMb();
        world.advance(540.0);
        rssTen = residentMb();
        if (!world.findWithTag("Player")) state.SkipWithError("the run lost its car");
    }
    state.counters["world_frame_us"] = frameUs;
    state.counters["world_rss_minute_mb"] = rssMinute;
    state.counters["world_rss_growth_ratio"] = rssMinute > 0 ? rssTen / rssMinute : 0.0;
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every triangle a camera in front of the car could draw, in world space, as one mesh.
engine::Mesh visibleWorld(engine::World& w, const engine::Camera& cam) {
    engine::Mesh all;
    const engine::Vector3 eye = cam.transform().position();
    for (auto* r : w.findObjectsOfType<engine::MeshRenderer>()) {
        auto m = r->mesh();
        if (!m || !r->enabled()) continue;
        const auto b = r->bounds();
        // Ahead of the camera and within its reach, as the renderer's culling keeps them.
        if (b.max().z < eye.z - 5.f || b.min().z > eye.z + cam.farClipPlane) continue;
        const engine::Transform& t = r->transform();
        all.append(*m, t.position(), t.rotation(), t.lossyScale());
    }
    return all;
}

void BM_WorldRender(benchmark::State& state) {
    bench::OffscreenGl gl(state, kW, kH);
    if (!gl) return;
    engine::World world;
    world.makeCurrent();
    startRun(world); // headless: the drive up to the view costs no drawing
    auto& renderer = world.system<engine::gl::GlRenderer>();
    renderer.setPresent(false);
    auto* cam = engine::Camera::main();
    if (!cam) {
        state.SkipWithError("no main camera");
        return;
    }
    world.frames(2);

    const bench::RawFloor floor(visibleWorld(world, *cam), kW, kH);
    const auto s = bench::measureSideBySide(state, world, floor, cam->viewProjection());
    state.counters["world_render_ms"] = s.frameMs;
    state.counters["world_raw_render_ms"] = s.rawMs;
    state.counters["world_render_vs_raw_ratio"] = s.ratio();
    state.counters["world_draw_calls_count"] = renderer.stats().drawCalls;
    state.counters["world_triangles_count"] = double(floor.triangles());
}
BENCHMARK(BM_WorldRender)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
