/*
 * Turns particles and line renderers into camera-facing triangles, uploads them in one buffer and
 * draws each system or line with one call, farthest first. The vertices go in one list, while a
 * list of runs remembers which slice belongs to which material, so sorting the runs moves no
 * vertices. The camera vectors and the view-projection matrix come from the renderer's own state
 * and must already match the camera passed in.
 */
#include "engine/render/gl/detail/RendererImpl.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace engine::gl {

using namespace detail;

void GlRenderer::Impl::drawSprites(const RenderLists& lists, const Camera& cam) {
    struct Run {
        const Material* material;
        float distance;
        size_t first, count;
        bool line;
    };
    std::vector<Vertex> verts;
    std::vector<Run> runs;
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color col, Color col2) {
        auto v = [&](Vector3 p, Color k, float u, float vv) {
            return Vertex{p.x, p.y, p.z, 0, 0, 1, k.r, k.g, k.b, k.a, u, vv};
        };
        verts.insert(verts.end(), {v(a, col, 0, 0), v(b, col, 1, 0), v(c, col2, 1, 1), v(a, col, 0, 0),
                                   v(c, col2, 1, 1), v(d, col2, 0, 1)});
    };
    // Six corners a particle: the frame's quads go in one allocation.
    size_t particles = 0;
    for (auto* ps : lists.particleSystems.items())
        particles += ps->particles().size();
    verts.reserve(particles * 6);
    for (auto* ps : lists.particleSystems.items()) {
        if (ps->particles().empty() || !layerVisible(cam.cullingMask, ps->gameObject())) continue;
        size_t first = verts.size();
        Color tint = ps->material ? ps->material->drawColor() : Color::white();
        for (const auto& p : ps->particles()) {
            Vector3 c = ps->worldPosition(p);
            float h = p.size * 0.5f;
            // Half the size along each camera axis: a particle of size 2 reaches 1 either side of
            // its centre.
            Vector3 r = camRight * h, u = camUp * h;
            Color col = p.color * tint;
            quad(c - r - u, c + r - u, c + r + u, c - r + u, col, col);
        }
        // A whole system sorts by its own position; its particles keep the order they are stored
        // in.
        runs.push_back({ps->material.get(), (ps->transform().position() - camPos).sqrMagnitude(), first,
                        verts.size() - first, false});
    }
    for (auto* line : lists.lineRenderers.items()) {
        if (line->positions.size() < 2) continue;
        auto pts = line->worldPositions();
        size_t first = verts.size();
        Color tint = line->sharedMaterial() ? line->sharedMaterial()->drawColor() : Color::white();
        float n = float(pts.size() - 1);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector3 a = pts[i], b = pts[i + 1];
            Vector3 dir = b - a;
            // Perpendicular to both the segment and the view towards its middle, so the strip
            // shows its broad side to the camera.
            Vector3 side = cross(dir, (a + b) * 0.5f - camPos).normalized();
            // Width and colour run over point indices, not length: with 3 points the first segment
            // covers 0 to 0.5 and the second 0.5 to 1, however long they are.
            float t0 = float(i) / n, t1 = float(i + 1) / n;
            float w0 = lerp(line->startWidth, line->endWidth, t0) * 0.5f,
                  w1 = lerp(line->startWidth, line->endWidth, t1) * 0.5f;
            Color c0 = lerp(line->startColor, line->endColor, t0) * tint,
                  c1 = lerp(line->startColor, line->endColor, t1) * tint;
            quad(a - side * w0, a + side * w0, b + side * w1, b - side * w1, c0, c1);
        }
        runs.push_back({line->sharedMaterial().get(), (pts[0] - camPos).sqrMagnitude(), first,
                        verts.size() - first, true});
    }
    if (verts.empty()) return;
    // Blended layers must go down from back to front; squared distances sort the same as real
    // ones.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.distance > b.distance; });
    // Uniform values belong to a program, so each one is given its own before the runs switch
    // between them.
    for (auto& p : sprites) {
        p.use();
        glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
        glUniform1i(p.uniform("uTex"), 0);
    }
    const Program* bound = nullptr;
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STREAM_DRAW);
    for (const auto& r : runs) {
        const Material* m = r.material;
        TexturePtr t = m ? m->mainTexture() : nullptr;
        // Without a picture a particle is a soft round puff; a line is a plain strip.
        if (const Program* want = &sprites[t ? 0 : r.line ? 2 : 1]; want != bound) (bound = want)->use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t ? texture(t) : whiteTex);
        // Additive runs only brighten what is behind them. For the rest, alpha has its own factors
        // so that coverage builds up: 0.5 over 0.5 gives 0.75, where the colour factors would give
        // 0.5.
        if (m && m->blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, GLint(r.first), GLsizei(r.count));
        ++stats.drawCalls;
        stats.triangles += int(r.count / 3);
    }
    glBindVertexArray(0);
}

} // namespace engine::gl
