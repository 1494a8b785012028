// Frame cost of the renderer for a highway-like scene at 1280x720 offscreen, against the floor for
// the same triangles on this machine: one draw call of one merged mesh with a plain lit shader,
// measured side by side in the same run. The scene carries as many objects again as the gameplay
// scene has, for the enemies and traffic still to come: half of them cars on the road ahead, half
// objects that draw nothing (triggers, pools, anchors).
#include "content/art/ArtObjects.h"
#include "content/art/Palette.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "bench/RawFloor.h"
#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using namespace content::art;
constexpr int kW = 1280, kH = 720;
constexpr int kGameplayObjects = 160; // objects of the gameplay scene as it is built today

// The objects are created without naming a world, so the caller has to make its world current
// first.
void buildHighway() {
    auto& sun = createObject("Sun");
    sun.transform().setEulerAngles({40, -30, 0});
    auto& l = sun.add<Light>();
    l.type = LightType::Directional;
    RenderSettings::fog = true;
    RenderSettings::skybox =
        makeSkyMaterial("Sky", {0.3f, 0.55f, 0.9f, 1}, {0.8f, 0.88f, 0.95f, 1}, palette::grass);
    auto& cam = createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 4.5f, -9});
    cam.transform().setEulerAngles({12, 0, 0});
    cam.add<Camera>().farClipPlane = 500;

    // The road and the roadside pieces are parented to the object that carries the StaticBatch.
    // The cars are left out of it and so stand for moving objects.
    auto& scenery = createObject("Scenery");
    scenery.add<StaticBatch>();
    for (int i = 0; i < 3; ++i)
        show("Road", roadPiece(), {0, 0, float(i) * 100.f - 10.f}, &scenery.transform());
    // Pieces come in pairs, left then right, 13 units apart, with the last pair at z = 19 * 13 =
    // 247. The shape follows i % 5, and city blocks stand 10 further out. For example, i = 5 is a
    // block on the right at x = 12 + 10 + 10 = 32 and z = 26.
    for (int i = 0; i < 40; ++i) {
        float side = i % 2 ? 1.f : -1.f, z = float(i / 2) * 13.f;
        MeshPtr m = i % 5 == 0   ? cityBlock(unsigned(i), 4)
                    : i % 5 == 1 ? palm(unsigned(i))
                    : i % 5 == 2 ? rock(unsigned(i))
                    : i % 5 == 3 ? pineTree(unsigned(i))
                                 : leafyTree(unsigned(i));
        show("Piece", m, {side * (12.f + float(i % 3) * 5.f + (i % 5 == 0 ? 10.f : 0.f)), 0, z},
             &scenery.transform());
    }
    const CarShape shapes[] = {CarShape::Sedan, CarShape::Sports, CarShape::Suv, CarShape::Pickup};
    // Four lanes at x = -5.25, -1.75, 1.75 and 5.25, each car 7 units beyond the one before, from
    // z = 8 to z = 57. Every car gets its own color.
    for (int i = 0; i < 8; ++i)
        show("Car", car({shapes[i % 4], Color(0.2f + 0.1f * float(i), 0.3f, 0.8f - 0.08f * float(i), 1)}),
             {(float(i % 4) - 1.5f) * 3.5f, 0, 8.f + float(i) * 7.f});

    // Even indices become 80 cars and odd ones 80 empty markers. The cars start at z = 70, behind
    // the last of the eight above, and use the same four lanes.
    auto& extra = createObject("Extra");
    for (int i = 0; i < kGameplayObjects; ++i) {
        if (i % 2 == 0) {
            const int k = i / 2;
            show("Traffic", car({shapes[k % 4], Color(0.7f, 0.2f + 0.01f * float(k % 50), 0.2f, 1)}),
                 {(float(k % 4) - 1.5f) * 3.5f, 0, 70.f + float(k) * 6.f}, &extra.transform());
        } else {
            createObject("Marker", &extra.transform()).transform().setPosition({0, 0, float(i) * 5.f});
        }
    }

    // The 200 particles are emitted once and the rate is 0, so the load does not vary between
    // frames. A lifetime of 1000 seconds is 60,000 frames of the 1/60 second clock.
    auto& smoke = createObject("Smoke");
    smoke.transform().setPosition({0, 1, 20});
    auto& ps = smoke.add<ParticleSystem>();
    ps.startLifetime = 1000.f;
    ps.startSpeed = 0.5f;
    ps.emission.rateOverTime = 0.f;
    ps.shape.shape = ParticleShape::Sphere;
    ps.shape.radius = 4.f;
    ps.startColor = Color(0.4f, 0.4f, 0.4f, 0.5f);
    ps.emit(200);

    auto& canvasObject = createObject("Canvas");
    canvasObject.add<Canvas>();
    // Both anchors are the same point, so an element keeps its fixed size and sits at an offset
    // from that point. With the anchor at the top, a negative y leads down into the screen.
    auto element = [&](const char* name, Vector2 anchor, Vector2 pos, Vector2 size) -> GameObject& {
        auto& go = createObject(name, &canvasObject.transform());
        go.add<RectTransform>().anchors(anchor, anchor).at(pos).sized(size);
        return go;
    };
    element("HealthBar", {0, 1}, {180, -40}, {300, 30})
        .add<Image>()
        .filled(FillMethod::Horizontal)
        .setFillAmount(0.6f);
    element("Nitro", {1, 1}, {-80, -80}, {100, 100})
        .add<Image>()
        .filled(FillMethod::Radial360)
        .setFillAmount(0.4f);
    for (int i = 0; i < 3; ++i) {
        auto& t = element("Label", {0, 1}, {150, -90.f - 36.f * float(i)}, {260, 32}).add<Text>();
        t.text = i == 0 ? "Cash 12,450" : i == 1 ? "Level 12" : "Enemies 3/5";
        t.fontSize = 26;
    }
    // The first two buttons are anchored at the bottom left, at x = 110 and 280; the other two
    // mirror them from the right edge, at -110 and -280.
    for (int i = 0; i < 4; ++i) {
        auto& b = element("Button", {i < 2 ? 0.f : 1.f, 0},
                          {(i < 2 ? 110.f : -110.f) + (i % 2) * (i < 2 ? 170.f : -170.f), 110}, {150, 150});
        b.add<Image>().color = Color(0.2f, 0.2f, 0.25f, 0.7f);
        auto& label = createObject("Text", &b.transform());
        // The label fills its button, which lets the centred text sit in the middle.
        label.add<RectTransform>().stretch();
        auto& t = label.add<Text>();
        t.text = i == 0 ? "LEFT" : i == 1 ? "RIGHT" : i == 2 ? "FIRE" : "MISSILE";
        t.fontSize = 24;
        t.alignment = TextAnchor::MiddleCenter;
    }
}

// Every drawn triangle of the scene in world space, as one mesh.
Mesh mergedWorld(World& w) {
    Mesh all;
    for (auto* r : w.findObjectsOfType<MeshRenderer>()) {
        auto m = r->mesh();
        if (!m) continue;
        const Transform& t = r->transform();
        // Baking each object's place, rotation and scale into the vertices lets the floor draw
        // everything with one view-projection matrix and no model matrices.
        all.append(*m, t.position(), t.rotation(), t.lossyScale());
    }
    return all;
}

void BM_RenderHighwayFrame(benchmark::State& state) {
    // Declared first so that it is destroyed last: the world's renderer and the floor both still
    // need the context while they are torn down.
    bench::OffscreenGl gl(state, kW, kH);
    if (!gl) return;
    World world;
    world.makeCurrent();
    world.useVirtualClock(1.0 / 60.0);
    auto& renderer = world.system<gl::GlRenderer>();
    renderer.setPresent(false);
    buildHighway();
    // These frames run before the meshes are merged and the timing starts, so the cost of
    // first-time setup stays out of the figures.
    world.frames(3);

    const bench::RawFloor floor(mergedWorld(world), kW, kH);
    // The camera's matrix is taken once, since nothing built in this scene moves the camera.
    const auto s = bench::measureSideBySide(state, world, floor, Camera::main()->viewProjection());
    state.counters["render_frame_ms"] = s.frameMs;
    state.counters["render_raw_frame_ms"] = s.rawMs;
    state.counters["render_vs_raw_ratio"] = s.ratio();
    // Read after the loop, so this is a count from the renderer's statistics and not a mean over
    // the run.
    state.counters["render_draw_calls_count"] = renderer.stats().drawCalls;
    state.counters["render_triangles_count"] = double(floor.triangles());
}
BENCHMARK(BM_RenderHighwayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
