/*
 * Works out the lighting of a mesh on the CPU and keeps it as vertex colours, one copy per
 * renderer. A key sums up what the light depends on; prelit() returns the copy's vertex array
 * while the key holds, and 0 when the caller has to draw with the lit program instead. A key must
 * come up in two calls running before the copy is built. Fog is not baked in, as it changes with
 * the camera.
 */
#include "engine/render/gl/detail/RendererImpl.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <cstring>

namespace engine::gl {

using namespace detail;

namespace {

size_t mix(size_t h, size_t v) { return (h ^ v) * 1099511628211ull; }
size_t mixFloats(size_t h, const float* f, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t bits;
        // Hashes the exact bits, so the smallest change in a value gives a new key.
        std::memcpy(&bits, &f[i], sizeof bits);
        h = mix(h, bits);
    }
    return h;
}

} // namespace

// The light a vertex gets is the lit program's own: the material's colour under the sky-and-ground
// ambient and the sun, plus its glow when it has no picture; an unlit colour as it is.
GLuint GlRenderer::Impl::prelit(const MeshRenderer& r, const MeshPtr& m, const GpuMesh& g,
                                const Matrix4& model) {
    const Material* mat = r.sharedMaterial().get();
    size_t key = 1469598103934665603ull;
    key = mix(key, size_t(m.get()));
    key = mix(key, m->version());
    key = mix(key, size_t(mat));
    key = mix(key, mat ? mat->version() : 0);
    // The copy's vertex array points at the mesh's own index buffer, so another buffer means
    // another copy.
    key = mix(key, size_t(g.ibo));
    // Only rotation and scale, without the position: the sun has a direction but no place, so
    // sliding a mesh along does not relight it.
    const float turn[9] = {model.at(0, 0), model.at(1, 0), model.at(2, 0), model.at(0, 1), model.at(1, 1),
                           model.at(2, 1), model.at(0, 2), model.at(1, 2), model.at(2, 2)};
    key = mixFloats(key, turn, 9);
    const float light[9] = {ambient.r,  ambient.g, ambient.b, sunColor.r, sunColor.g,
                            sunColor.b, sunDir.x,  sunDir.y,  sunDir.z};
    key = mixFloats(key, light, 9);
    auto& p = prelitCopies[&r];
    p.lastUsed = frameNo;
    const bool same = p.mesh.lock() == m;
    if (p.built && same && p.key == key) return p.vao;
    // Something changed: light it again only once it has held still for a frame, so what turns
    // every frame (wheels, a swaying car) stays with the lit program.
    const bool held = same && p.lastKey == key;
    p.lastKey = key;
    p.mesh = m;
    if (!held) {
        p.built = false;
        return 0;
    }
    const Color c = mat ? mat->drawColor() : Color::white();
    const bool unlit = mat && (mat->unlit || mat->blend == BlendMode::Additive);
    const bool textured = mat && mat->mainTexture();
    // A textured material's glow is added by the fragment shader, so baking it here would count it
    // twice.
    const Color e = unlit || textured || !mat ? Color::black() : mat->getColor("_EmissionColor");
    // A face turned up gets the full ambient, 0.8 + 0.2, a sideways one 0.8 and one facing down
    // 0.6. Unlit keeps only white, so the colour passes through.
    const Color base = unlit ? Color::white() : ambient * 0.8f, up = unlit ? Color::black() : ambient * 0.2f,
                sun = unlit ? Color::black() : sunColor;
    // The inverse transpose keeps normals square to their faces under uneven scale.
    const Matrix4 normals = model.inverse().transposed();
    const size_t n = m->positions.size();
    const bool colors = m->colors.size() == n, uvs = m->uv.size() == n;
    std::vector<Vertex> v(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 pos = m->positions[i], on = i < m->normals.size() ? m->normals[i] : Vector3::up();
        Vector3 w(normals.at(0, 0) * on.x + normals.at(0, 1) * on.y + normals.at(0, 2) * on.z,
                  normals.at(1, 0) * on.x + normals.at(1, 1) * on.y + normals.at(1, 2) * on.z,
                  normals.at(2, 0) * on.x + normals.at(2, 1) * on.y + normals.at(2, 2) * on.z);
        const float len = w.magnitude();
        // A zero normal stays zero and gets just the base light, instead of dividing by zero.
        w = len > 0.f ? w / len : w;
        const float s = std::max(dot(w, -sunDir), 0.f);
        const Color k = c * (colors ? m->colors[i] : Color::white());
        const Vector2 t = uvs ? m->uv[i] : Vector2();
        // Position and normal stay in the mesh's own space; only the colour is lit.
        v[i] = {pos.x,
                pos.y,
                pos.z,
                on.x,
                on.y,
                on.z,
                k.r * (base.r + up.r * w.y + sun.r * s) + e.r,
                k.g * (base.g + up.g * w.y + sun.g * s) + e.g,
                k.b * (base.b + up.b * w.y + sun.b * s) + e.b,
                k.a,
                t.x,
                t.y};
    }
    if (!p.vao) {
        glGenVertexArrays(1, &p.vao);
        glGenBuffers(1, &p.vbo);
    }
    glBindVertexArray(p.vao);
    glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
    setupVertexLayout();
    // Bound while the vertex array is, so that it is remembered there. Vertices keep their order,
    // so the mesh's indices fit.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBindVertexArray(0);
    p.ibo = g.ibo;
    p.key = key;
    p.built = true;
    return p.vao;
}

} // namespace engine::gl
