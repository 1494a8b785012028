// What the world costs in a level run: the headless frame with full traffic, the theme's scenery
// and an enemy pair on the road, the resident memory of a ten-minute drive, and the same view
// rendered offscreen at 1280x720 against the floor for its triangles on this machine (one merged
// mesh, one draw, a plain lit shader), measured side by side.
#include "content/Scenes.h"
#include "content/templates/EnemyCars.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"

#include "bench/GameplayRun.h"
#include <GLES3/gl3.h>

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
    world.frames(1); // the theme switcher registers itself when it first runs
    if (auto* gp = VX_GamePlayHandler::Instance.get()) gp->StartGameplay();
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

const char* kRawVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = aNormal;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kRawFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
out vec4 frag;
void main() {
    float d = max(dot(normalize(vNormal), vec3(0.3, 0.8, -0.5)), 0.0);
    frag = vec4(vColor.rgb * (0.4 + 0.6 * d), 1.0);
}
)";

GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_WorldRender(benchmark::State& state) {
    std::string error;
    auto window = engine::platform::Window::create(engine::platform::VideoMode::Offscreen, kW, kH, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    engine::Screen::setSize(kW, kH);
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

    engine::Mesh merged = visibleWorld(world, *cam);
    std::vector<float> v;
    for (size_t i = 0; i < merged.positions.size(); ++i) {
        const auto p = merged.positions[i], n = merged.normals[i];
        const auto c = i < merged.colors.size() ? merged.colors[i] : engine::Color::white();
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    GLuint prog = glCreateProgram(), vao, vbo, ibo, fbo, color, depth;
    glAttachShader(prog, compile(GL_VERTEX_SHADER, kRawVertex));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, kRawFragment));
    glLinkProgram(prog);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(merged.indices.size() * 4), merged.indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 40, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kW, kH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kW, kH);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const engine::Matrix4 viewProj = cam->viewProjection();
    auto rawFrame = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kW, kH);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glClearColor(0.5f, 0.6f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(prog);
        glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProj"), 1, GL_FALSE, viewProj.m);
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLES, GLsizei(merged.indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
    };

    double frameMs = 0, rawMs = 0;
    long long n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.frame();
        glFinish();
        const auto t1 = Clock::now();
        rawFrame();
        const auto t2 = Clock::now();
        frameMs += ms(t1 - t0);
        rawMs += ms(t2 - t1);
        ++n;
    }
    state.counters["world_render_ms"] = frameMs / double(n);
    state.counters["world_raw_render_ms"] = rawMs / double(n);
    state.counters["world_render_vs_raw_ratio"] = frameMs / rawMs;
    state.counters["world_draw_calls_count"] = renderer.stats().drawCalls;
    state.counters["world_triangles_count"] = double(merged.triangleCount());
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(prog);
    engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}
BENCHMARK(BM_WorldRender)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
