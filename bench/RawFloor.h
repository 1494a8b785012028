/*
 * Times the game's rendered frame against a minimal drawing of a merged mesh, in alternation on
 * one GL context. A benchmark first makes the offscreen context, then builds the floor from a mesh
 * already in world space, and finally hands both world and floor to the measuring loop. The loop
 * waits for the GPU after each half, so neither is charged for the other's work. The floor's GL
 * objects live in the current context, so it has to be created after the context and destroyed
 * before it.
 */
#pragma once
// What a rendered frame is measured against: the floor for the same triangles on this machine. They
// go as one merged mesh into one buffer and are drawn in one call with a plain lit program (per-pixel
// sun and ambient, nothing else) into a target of the frame's size. A benchmark draws the game's
// frame and the floor side by side, so both see the same machine state.
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// An offscreen GL context of the given size, with the screen set to it until the end; null (and
// the benchmark skipped) when this machine cannot make one.
class OffscreenGl {
public:
    // On failure the benchmark is marked as skipped and the object tests false. The caller must
    // check that and return before making any GL call.
    OffscreenGl(benchmark::State& state, int w, int h) {
        std::string error;
        window_ = engine::platform::Window::create(engine::platform::VideoMode::Offscreen, w, h, &error);
        if (!window_) {
            state.SkipWithError(("no GL context: " + error).c_str());
            return;
        }
        engine::Screen::setSize(w, h);
    }
    // The default size is restored even when no window was made, so the next benchmark starts from
    // the same screen size.
    ~OffscreenGl() { engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;
    explicit operator bool() const { return window_ != nullptr; }

private:
    std::unique_ptr<engine::platform::Window> window_;
};

class RawFloor {
public:
    // Normals must be at least as many as positions, since they are read by the same index. Colors
    // may be fewer, and vertices without one become white. Each vertex is packed as 3 position, 3
    // normal and 4 color floats, 10 in all.
    RawFloor(const engine::Mesh& merged, int w, int h) : w_(w), h_(h) {
        std::vector<float> v;
        v.reserve(merged.positions.size() * 10);
        for (size_t i = 0; i < merged.positions.size(); ++i) {
            const auto p = merged.positions[i], n = merged.normals[i];
            const auto c = i < merged.colors.size() ? merged.colors[i] : engine::Color::white();
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
        }
        count_ = GLsizei(merged.indices.size());
        triangles_ = merged.triangleCount();
        prog_ = glCreateProgram();
        const GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
        glAttachShader(prog_, vs);
        glAttachShader(prog_, fs);
        glLinkProgram(prog_);
        // The shaders are still attached, so GL only marks them for deletion and frees them along
        // with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        viewProjAt_ = glGetUniformLocation(prog_, "uViewProj");
        glGenVertexArrays(1, &vao_);
        // The vertex array is bound before the buffers because it records the index buffer and the
        // attribute layout. draw() then needs to bind nothing else to find the mesh.
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &ibo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // Four bytes per index, matching the GL_UNSIGNED_INT in draw().
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(merged.indices.size() * 4), merged.indices.data(),
                     GL_STATIC_DRAW);
        for (GLuint a = 0; a < 3; ++a)
            glEnableVertexAttribArray(a);
        // The stride is 10 floats of 4 bytes, or 40. Normals start after 3 floats at byte 12 and
        // colors after 6 at byte 24. A change to the packing above has to be repeated here and in
        // the shader's locations.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 40, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(24));
        glBindVertexArray(0);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Needs the context the objects were made in to be current still.
    ~RawFloor() {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(prog_);
    }
    RawFloor(const RawFloor&) = delete;
    RawFloor& operator=(const RawFloor&) = delete;

    size_t triangles() const { return triangles_; }

    // One frame of the floor, finished.
    void draw(const engine::Matrix4& viewProj) const {
        // The game's renderer draws between two calls and shares this context, so the target,
        // viewport, depth and culling settings are set anew each time.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, w_, h_);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // The meshes' front faces wind clockwise, the reverse of GL's default, so culling would
        // otherwise remove the visible side.
        glFrontFace(GL_CW);
        glClearColor(0.5f, 0.6f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(prog_);
        glUniformMatrix4fv(viewProjAt_, 1, GL_FALSE, viewProj.m);
        glBindVertexArray(vao_);
        glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Blocks until the GPU is done; without it the caller would time little more than the
        // issuing of commands.
        glFinish();
    }

private:
    // The version line has to come first in the source, so it follows the opening bracket
    // directly. Positions and normals are used as they are, because the mesh is already in world
    // space.
    static constexpr const char* kVertex = R"(#version 300 es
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
    // Ambient light gives 0.4 and the sun up to about 0.6 more. A surface facing straight up has d
    // = 0.8, so its color is scaled by 0.4 + 0.48 = 0.88; one turned away from the sun keeps 0.4.
    static constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
out vec4 frag;
void main() {
    float d = max(dot(normalize(vNormal), vec3(0.3, 0.8, -0.5)), 0.0);
    frag = vec4(vColor.rgb * (0.4 + 0.6 * d), 1.0);
}
)";
    static GLuint compile(GLenum kind, const char* src) {
        const GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    }
    int w_, h_;
    GLuint prog_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, fbo_ = 0, color_ = 0, depth_ = 0;
    GLint viewProjAt_ = -1;
    GLsizei count_ = 0;
    size_t triangles_ = 0;
};

// Mean milliseconds of the game's frame (the world's whole frame, finished) and of the floor's,
// each frame followed by the floor's.
struct SideBySide {
    // These hold running sums while the loop runs and become means only at its end.
    double frameMs = 0, rawMs = 0;
    double ratio() const { return rawMs > 0 ? frameMs / rawMs : 0.0; }
};

// The view is passed in once and used for every floor frame, so it suits a camera whose view stays
// nearly the same during the run.
inline SideBySide measureSideBySide(benchmark::State& state, engine::World& world, const RawFloor& floor,
                                    const engine::Matrix4& viewProj) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    SideBySide s;
    long long n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.frame();
        // Waits for the game's drawing to complete, so that its GPU time falls before t1 and not
        // into the floor's share.
        glFinish();
        const auto t1 = Clock::now();
        floor.draw(viewProj);
        const auto t2 = Clock::now();
        s.frameMs += ms(t1 - t0);
        s.rawMs += ms(t2 - t1);
        ++n;
    }
    // The comma puts both divisions under the one check. If no iteration ran, both stay 0 and
    // ratio() returns 0.
    if (n > 0) s.frameMs /= double(n), s.rawMs /= double(n);
    return s;
}

} // namespace bench
