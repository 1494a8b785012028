/*
 * Draws what each camera sees into the bound scene target. drawCamera fixes the order: beginView
 * sets the viewport and camera matrices, chooseLights picks the sun and point lights, gather sorts
 * visible meshes into two lists, and the draw steps consume them. The steps share state through
 * Impl, so camPos and viewProj must be set before lights are scored or boxes culled, and pointsOn
 * before gather asks for prelit arrays. `lit` remembers the program in use, and code here that
 * switches programs resets it to null so that bindMaterial selects one again.
 */
#include "engine/render/gl/detail/RendererImpl.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::gl {

using namespace detail;

namespace {

// A point p lies on the inner side when dot(n, p) + d is zero or more.
struct Plane {
    Vector3 n;
    float d;
};

// The six planes of a view-projection, pointing inwards.
std::array<Plane, 6> frustumPlanes(const Matrix4& m) {
    std::array<Plane, 6> p;
    auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // The clip test -w <= x is the same as w + x >= 0, which is row 3 plus row 0 applied to the
    // point; subtracting the row gives the opposite side. Dividing by the length turns d into a
    // distance, and a zero normal is left as it is to avoid dividing by zero.
    auto make = [](Vector4 a, Vector4 b, float s) {
        Vector3 n(a.x + s * b.x, a.y + s * b.y, a.z + s * b.z);
        float d = a.w + s * b.w;
        float len = n.magnitude();
        return len > 0 ? Plane{n / len, d / len} : Plane{n, d};
    };
    p[0] = make(r3, r0, 1), p[1] = make(r3, r0, -1);
    p[2] = make(r3, r1, 1), p[3] = make(r3, r1, -1);
    p[4] = make(r3, r2, 1), p[5] = make(r3, r2, -1);
    return p;
}

// Projects the box's half size onto each normal to get its reach r, and rejects the box only when
// its centre is further than r outside one plane. With normal (1, 0, 0), d = 0 and extents.x = 2,
// a centre at x = -3 is culled and one at x = -1 is kept. A box near a frustum corner may pass
// although it is outside, which costs a draw but loses nothing visible.
bool visibleBox(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const auto& pl : planes) {
        float r = b.extents.x * std::fabs(pl.n.x) + b.extents.y * std::fabs(pl.n.y) +
                  b.extents.z * std::fabs(pl.n.z);
        if (dot(pl.n, b.center) + pl.d < -r) return false;
    }
    return true;
}

Matrix4 modelOf(const Transform& t) { return Matrix4::trs(t.position(), t.rotation(), t.lossyScale()); }

// The inverse transpose keeps normals perpendicular to their surface under uneven scale, where the
// model matrix itself would tilt them. The output goes column by column, the layout
// glUniformMatrix3fv reads when it is told not to transpose.
void normalMatrix(const Matrix4& model, float out[9]) {
    Matrix4 n = model.inverse().transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = n.at(r, c);
}

} // namespace

// Picks the brightest directional light as the sun and the best-scoring other lights as points. On
// equal intensity the first sun in the list stays, as only a strictly brighter one replaces it.
void GlRenderer::Impl::chooseLights(const RenderLists& lists, const Camera& cam) {
    sun = nullptr;
    points.clear();
    std::vector<std::pair<float, const Light*>> candidates;
    for (auto* l : lists.lights.items()) {
        if (!l->contributes()) continue;
        if (l->type == LightType::Directional) {
            if (!sun || l->intensity > sun->intensity) sun = l;
            continue;
        }
        // Directional lights were handled above, so this mode keeps a light out of the points but
        // not from being the sun.
        if (l->renderMode == LightRenderMode::ForceVertex) continue;
        float d = (l->transform().position() - camPos).magnitude();
        // Drops a light whose reach begins beyond the far plane: at distance 130 with range 20 and
        // a far plane of 100, 110 > 100 skips it.
        if (d - l->range > cam.farClipPlane) continue;
        // Forced lights first, then the strongest near the camera.
        float score =
            l->intensity * l->range / (1.f + d) + (l->renderMode == LightRenderMode::ForcePixel ? 1e6f : 0.f);
        // The score is negated so that the ascending sort puts the strongest first. Intensity 2
        // and range 10 at distance 4 score 2 * 10 / 5 = 4, stored as -4.
        candidates.emplace_back(-score, l);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The arrays in setFrameUniforms have room for eight lights, so kMaxPixelLights must not
    // exceed that. A count of zero or less leaves no points.
    int n = std::min(QualitySettings::pixelLightCount, QualitySettings::kMaxPixelLights);
    for (int i = 0; i < n && size_t(i) < candidates.size(); ++i)
        points.push_back(candidates[size_t(i)].second);
    pointsOn = !points.empty();
    ambient = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
    if (sun) {
        sunDir = sun->transform().forward().normalized();
        sunColor = sun->color * sun->intensity;
    } else {
        // Without a sun the direction is still a valid unit vector for the shaders, and the black
        // colour removes its light.
        sunDir = Vector3(0.3f, -1.f, 0.4f).normalized();
        sunColor = Color::black();
    }
}

// Uniform values stay with their program, so what all materials of this camera share is uploaded
// once here rather than in bindMaterial.
void GlRenderer::Impl::setFrameUniforms() {
    pointsOn = !points.empty();
    float pos[8 * 4] = {}, col[8 * 3] = {};
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 p = points[i]->transform().position();
        pos[i * 4] = p.x, pos[i * 4 + 1] = p.y, pos[i * 4 + 2] = p.z,
                pos[i * 4 + 3] = std::max(points[i]->range, 1e-3f);
        Color c = points[i]->color * points[i]->intensity;
        col[i * 3] = c.r, col[i * 3 + 1] = c.g, col[i * 3 + 2] = c.b;
    }
    Color f = RenderSettings::fogColor;
    // Fog rises linearly from its start to its end distance.
    const float fogScale =
        1.f / std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-3f);
    // Bit 0 of a variant means textured, bit 1 point lights and bit 2 prelit. With point lights
    // on, 0, 1, 4 and 5 become 2, 3, 2 and 3, so those two programs get the same values twice;
    // otherwise the four stand for themselves.
    for (int v : {0, 1, 4, 5}) {
        Program& p = litVariants[pointsOn ? (v & 1) | 2 : v];
        p.use();
        glUniform2f(p.uniform("uEyeScale"), eyeScale.x, eyeScale.y);
        glUniform3f(p.uniform("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
        glUniform1i(p.uniform("uPointCount"), int(points.size()));
        glUniform4fv(p.uniform("uPointPos"), 8, pos);
        glUniform3fv(p.uniform("uPointColor"), 8, col);
        // Scale and offset make fog a single multiply and add: start 50 and end 250 give 0.005 and
        // -0.25, so a distance of 150 comes to 0.5. The floor on the difference avoids a division
        // by zero when start and end are equal.
        glUniform3f(p.uniform("uFog"), fogScale, -RenderSettings::fogStartDistance * fogScale,
                    RenderSettings::fog ? 1.f : 0.f);
        glUniform3f(p.uniform("uFogColor"), f.r, f.g, f.b);
        glUniform1i(p.uniform("uTex"), 0);
    }
    lit = nullptr; // chosen by the first material
}

// Selects the program variant and uploads the material's own values. A null material draws plain
// white without glow. setFrameUniforms must have run for this camera, because the shared uniforms
// are not set here.
void GlRenderer::Impl::bindMaterial(const Material* m, bool prelit) {
    Color c = m ? m->drawColor() : Color::white();
    Color e = m ? m->getColor("_EmissionColor") : Color::black();
    TexturePtr t = m ? m->mainTexture() : nullptr;
    // Point lights win over prelit, in step with setFrameUniforms: a textured material takes
    // variant 3 with point lights, 5 when prelit without them, and 1 otherwise.
    Program* want = &litVariants[(t ? 1 : 0) | (pointsOn ? 2 : prelit ? 4 : 0)];
    if (want != lit) (lit = want)->use();
    glUniform4f(lit->uniform("uColor"), c.r, c.g, c.b, c.a);
    const bool unlit = m && (m->unlit || m->blend == BlendMode::Additive);
    // An unlit colour is shown as it is: white light from everywhere, no sun, no glow of its own.
    const Color base = unlit ? Color::white() : ambient * 0.8f, up = unlit ? Color::black() : ambient * 0.2f,
                sun = unlit ? Color::black() : sunColor;
    if (unlit) e = Color::black();
    glUniform3f(lit->uniform("uEmission"), e.r, e.g, e.b);
    glUniform3f(lit->uniform("uLight"), base.r, base.g, base.b);
    glUniform3f(lit->uniform("uLightUp"), up.r, up.g, up.b);
    glUniform3f(lit->uniform("uSunLight"), sun.r, sun.g, sun.b);
    glUniform1f(lit->uniform("uPointLit"), unlit ? 0.f : 1.f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t ? texture(t) : whiteTex);
}

// Writes to the program in `lit`, so bindMaterial must have run first.
void GlRenderer::Impl::drawItem(const Item& it) {
    const Matrix4& model = it.model;
    float nm[9];
    normalMatrix(model, nm);
    const Matrix4 mvp = viewProj * model;
    glUniformMatrix4fv(lit->uniform("uModelViewProj"), 1, GL_FALSE, mvp.m);
    if (pointsOn) glUniformMatrix4fv(lit->uniform("uModel"), 1, GL_FALSE, model.m);
    glUniformMatrix3fv(lit->uniform("uNormalMat"), 1, GL_FALSE, nm);
    // The prelit array is drawn with the mesh's own index range, so its index order must match the
    // mesh.
    glBindVertexArray(it.prelitVao ? it.prelitVao : it.gpu->vao);
    // `first` counts indices while GL wants a byte offset: index 300 starts at byte 1200.
    glDrawElements(GL_TRIANGLES, it.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(it.first) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += it.count / 3;
}

// Sets the camera values that the later steps read. A view without pixels returns false before
// these are touched, and drawCamera then skips the camera.
bool GlRenderer::Impl::beginView(const Camera& cam) {
    Rect px = cam.pixelRect();
    // The camera's rectangle is in screen pixels, but the target may have another size. With a
    // screen 1280 wide and a target 640 wide, sx is 0.5 and a rectangle starting at 640 lands on
    // 320.
    float sx = float(scene.width) / float(std::max(1, Screen::width()));
    float sy = float(scene.height) / float(std::max(1, Screen::height()));
    view = {GLint(px.x * sx), GLint(px.y * sy), GLsizei(px.width * sx), GLsizei(px.height * sy)};
    if (view.w <= 0 || view.h <= 0) return false;
    glViewport(view.x, view.y, view.w, view.h);
    // A camera drawing to part of the screen clears and draws only there. A whole-screen camera
    // needs no scissor, and without one the rasteriser keeps its fast path for triangles that
    // reach past the screen edge, as near road and cars do.
    if (view.x > 0 || view.y > 0 || view.w < scene.width || view.h < scene.height) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.x, view.y, view.w, view.h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    float aspect = float(view.w) / float(view.h);
    const Transform& ct = cam.transform();
    camPos = ct.position();
    camRight = ct.right();
    camUp = ct.up();
    camForward = ct.forward();
    // The limits keep the depth range from collapsing: near and far both at 0 become 0.001 and
    // 0.01.
    Matrix4 proj =
        Matrix4::perspective(cam.shownFieldOfView(aspect), aspect, std::max(cam.nearClipPlane, 1e-3f),
                             std::max(cam.farClipPlane, cam.nearClipPlane + 1e-2f));
    viewProj = proj * Matrix4::view(camPos, ct.rotation());
    // The inverse diagonal gives half the view's width and height at distance one. A vertical
    // angle of 90 degrees with aspect 2 gives (2, 1).
    eyeScale = Vector2(1.f / proj.at(0, 0), 1.f / proj.at(1, 1));
    return true;
}

void GlRenderer::Impl::clearView(const Camera& cam) {
    // glClear obeys the depth mask, so with depth writes off the depth buffer would keep its old
    // contents.
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        Color b = cam.backgroundColor;
        glClearColor(b.r, b.g, b.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::Depth) {
        // The colour is kept: drawSky fills what the solid meshes leave open, and a Depth camera
        // draws over the picture of earlier cameras.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Fills both lists for this camera, batches first and then single renderers. Items hold bare
// pointers to materials and meshes, which must stay alive until drawTransparent is done.
void GlRenderer::Impl::gather(const RenderLists& lists, const Camera& cam) {
    opaque.clear();
    transparent.clear();
    const auto planes = frustumPlanes(viewProj);
    auto push = [&](const Material* mat, const GpuMesh* g, const Matrix4& model, const Bounds& b, int order,
                    GLsizei first, GLsizei count, GLuint prelitVao) {
        BlendMode blend = mat ? mat->blend : BlendMode::Opaque;
        // Lowering the alpha of an opaque material is enough to move it to the blended list.
        if (mat && blend == BlendMode::Opaque && mat->drawColor().a < 0.999f) blend = BlendMode::Transparent;
        Item it{mat, g, model, (b.center - camPos).sqrMagnitude(), order, blend, first, count, prelitVao};
        (blend == BlendMode::Opaque ? opaque : transparent).push_back(it);
    };
    // A mesh in slabs draws the slabs in view, neighbours in one go.
    auto pushMesh = [&](const Material* mat, const GpuMesh* g, const Matrix4& model, const Transform& t,
                        const Bounds& b, int order, GLuint prelitVao = 0) {
        if (g->slabs.empty()) return push(mat, g, model, b, order, 0, g->count, prelitVao);
        // Joins visible slabs that touch in the index buffer. Three slabs of 30 indices at 0, 30
        // and 60 make one draw of 90, but with the middle one culled they make two, at 0 and at
        // 60. Starting `end` at -1 keeps the first visible slab from counting as a neighbour.
        GLsizei first = 0, end = -1;
        for (const auto& s : g->slabs) {
            if (!visibleBox(planes, transformBounds(s.local, t))) {
                ++stats.culled;
                continue;
            }
            if (s.first != end) {
                if (end > first) push(mat, g, model, b, order, first, end - first, prelitVao);
                first = s.first;
            }
            end = s.first + s.count;
        }
        // Pushes the last open run. If no slab was visible, `end` is still -1 and nothing is
        // added.
        if (end > first) push(mat, g, model, b, order, first, end - first, prelitVao);
    };
    for (auto* sb : lists.staticBatches.items()) {
        // The root's layer decides for the whole batch, whatever layers its children have.
        if (!layerVisible(cam.cullingMask, sb->gameObject())) continue;
        auto& b = batchFor(*sb);
        Matrix4 model = modelOf(sb->transform());
        for (auto& p : b.parts) {
            Bounds wb = transformBounds(p.local, sb->transform());
            if (!visibleBox(planes, wb)) {
                ++stats.culled;
                continue;
            }
            pushMesh(p.material.get(), &p.gpu, model, sb->transform(), wb, 0);
        }
    }
    for (auto* r : lists.meshRenderers.items()) {
        if (!layerVisible(cam.cullingMask, r->gameObject())) continue;
        if (r->getComponentInParent<StaticBatch>()) continue; // drawn in its batch
        auto m = r->mesh();
        const GpuMesh* g = mesh(m);
        if (!g) continue;
        Bounds wb = r->bounds();
        if (!visibleBox(planes, wb)) {
            ++stats.culled;
            continue;
        }
        const Matrix4 model = modelOf(r->transform());
        // A prelit copy is requested only without point lights, since bindMaterial would choose
        // the point light variant anyway.
        pushMesh(r->sharedMaterial().get(), g, model, r->transform(), wb, r->sortingOrder,
                 pointsOn ? 0 : prelit(*r, m, *g, model));
    }
}

void GlRenderer::Impl::drawOpaque() {
    glEnable(GL_DEPTH_TEST);
    // drawSky and drawTransparent set no depth function or depth test of their own and rely on the
    // ones set here.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // triangles are clockwise seen from the front
    glDisable(GL_BLEND);
    setFrameUniforms();
    // By material and program (fewer state changes), then near to far so hidden pixels fail the
    // depth test early.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        // The address order means nothing in itself; it only brings equal materials together.
        if (a.material != b.material) return a.material < b.material;
        if ((a.prelitVao != 0) != (b.prelitVao != 0)) return a.prelitVao != 0;
        return a.distance < b.distance;
    });
    // Address 1 stands for "nothing bound yet". Null cannot serve, because it is a valid material
    // value here. The pointer is compared but not followed.
    const Material* bound = reinterpret_cast<const Material*>(1);
    bool boundPrelit = false;
    for (auto& it : opaque) {
        if (it.material != bound || (it.prelitVao != 0) != boundPrelit)
            bindMaterial(bound = it.material, boundPrelit = it.prelitVao != 0);
        drawItem(it);
    }
}

// The sky goes behind everything solid, drawn only where nothing covers it.
void GlRenderer::Impl::drawSky() {
    constexpr int kSkyCorners = 24 * 48 * 6; // the grid of the sky's program
    Color top, horizon, ground;
    RenderSettings::skyColors(top, horizon, ground);
    // The sky leaves the depth of the solid world untouched for the transparent items that are
    // tested against it next.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky.use();
    Matrix4 inv = viewProj.inverse();
    glUniformMatrix4fv(sky.uniform("uInvViewProj"), 1, GL_FALSE, inv.m);
    glUniform3f(sky.uniform("uCamPos"), camPos.x, camPos.y, camPos.z);
    glUniform3f(sky.uniform("uTop"), top.r, top.g, top.b);
    glUniform3f(sky.uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    glUniform3f(sky.uniform("uGround"), ground.r, ground.g, ground.b);
    glUniform3f(sky.uniform("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
    Color sc = sun ? sunColor : Color::black();
    glUniform3f(sky.uniform("uSunColor"), sc.r, sc.g, sc.b);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, kSkyCorners);
    ++stats.drawCalls;
    // The disc, where the sun is in front: 3 degrees each side holds its 2.6 degree edge.
    const Vector3 toSun = -sunDir;
    // A positive dot product means the sun is less than 90 degrees from the view direction;
    // otherwise the disc is behind the camera.
    if (sun && dot(toSun, camForward) > 0.f) {
        // The cross product with up shrinks to nothing when the sun is straight overhead, so the x
        // axis takes over near the vertical.
        const Vector3 side = std::fabs(toSun.y) < 0.99f ? Vector3::up() : Vector3(1, 0, 0);
        const float half = std::tan(3.f * kDeg2Rad);
        const Vector3 across = cross(side, toSun).normalized() * half;
        // `across` already has length `half`, so it is normalized again here to avoid applying
        // that size twice.
        const Vector3 along = cross(toSun, across.normalized()) * half;
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        sunDisc.use();
        glUniformMatrix4fv(sunDisc.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
        glUniform3f(sunDisc.uniform("uCamPos"), camPos.x, camPos.y, camPos.z);
        glUniform3f(sunDisc.uniform("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
        glUniform3f(sunDisc.uniform("uAcross"), across.x, across.y, across.z);
        glUniform3f(sunDisc.uniform("uAlong"), along.x, along.y, along.z);
        glUniform3f(sunDisc.uniform("uSunColor"), sc.r, sc.g, sc.b);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats.drawCalls;
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    lit = nullptr; // the next material picks its program again
}

// Glass, glows and light cones: far to near over the solid world, without writing depth; then
// particles and lines.
void GlRenderer::Impl::drawTransparent(const RenderLists& lists, const Camera& cam) {
    // The sorting order outranks distance: an item of order 1 is drawn after one of order 0 even
    // when it is further away.
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (auto& it : transparent) {
        // Additive items add their colour, scaled by alpha, and darken nothing. The others treat
        // the alpha channel separately so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75, where the colour factors would give 0.5.
        if (it.blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bindMaterial(it.material, it.prelitVao != 0);
        drawItem(it);
    }
    drawSprites(lists, cam);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // A scissor left on would also cut off later full-target clears and blits.
    glDisable(GL_SCISSOR_TEST);
}

// Effects come from the cameras that carry them.
void GlRenderer::Impl::takeEffects(const Camera& cam) {
    auto effect = [&](auto* found, auto*& slot) {
        // With several cameras the last one drawn with an active effect wins, and a camera without
        // one leaves the slot alone.
        if (found && found->isActiveAndEnabled()) slot = found;
    };
    effect(cam.getComponent<Bloom>(), bloom);
    effect(cam.getComponent<MotionBlur>(), motionBlur);
    effect(cam.getComponent<LensFlares>(), flares);
    if (cam.getComponent<LensFlares>() && sun) {
        Vector3 far = camPos - sunDir * 1000.f;
        Vector4 c = viewProj * Vector4{far.x, far.y, far.z, 1.f};
        // w above zero means the sun is in front of the camera. The limit of 1.1 keeps the flares
        // while the sun is just past the edge.
        sunOnScreen = c.w > 0.f && std::fabs(c.x / c.w) < 1.1f && std::fabs(c.y / c.w) < 1.1f;
        if (sunOnScreen)
            sunScreen = Vector2(float(view.x) + (c.x / c.w * 0.5f + 0.5f) * float(view.w),
                                float(view.y) + (c.y / c.w * 0.5f + 0.5f) * float(view.h));
    }
}

void GlRenderer::Impl::drawCamera(const RenderLists& lists, Camera& cam) {
    if (!beginView(cam)) return;
    chooseLights(lists, cam);
    clearView(cam);
    gather(lists, cam);
    drawOpaque();
    // The sky follows the opaque meshes so that covered pixels are skipped, and precedes the
    // transparent ones, which must blend over it.
    if (cam.clearFlags == CameraClearFlags::Skybox) drawSky();
    drawTransparent(lists, cam);
    takeEffects(cam);
}

} // namespace engine::gl
