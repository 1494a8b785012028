#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLists.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/render/gl/UiDraw.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <EGL/egl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace engine::gl {
namespace {

struct Vertex {
    float px, py, pz, nx, ny, nz, r, g, b, a, u, v;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    void release() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
        count = 0;
    }
};

void setupVertexLayout() {
    auto attr = [](GLuint loc, int n, size_t off) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(off));
    };
    attr(0, 3, offsetof(Vertex, px));
    attr(1, 3, offsetof(Vertex, nx));
    attr(2, 4, offsetof(Vertex, r));
    attr(3, 2, offsetof(Vertex, u));
}

void upload(GpuMesh& g, const Mesh& m) {
    std::vector<Vertex> v(m.positions.size());
    bool colors = m.colors.size() == m.positions.size(), uvs = m.uv.size() == m.positions.size();
    for (size_t i = 0; i < v.size(); ++i) {
        Vector3 p = m.positions[i], n = i < m.normals.size() ? m.normals[i] : Vector3::up();
        Color c = colors ? m.colors[i] : Color::white();
        Vector2 t = uvs ? m.uv[i] : Vector2();
        v[i] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, t.x, t.y};
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // Only whole triangles that point at real vertices reach the GPU.
    std::vector<uint32_t> idx;
    idx.reserve(m.indices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        if (m.indices[i] < v.size() && m.indices[i + 1] < v.size() && m.indices[i + 2] < v.size())
            idx.insert(idx.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    setupVertexLayout();
    glBindVertexArray(0);
    g.count = GLsizei(idx.size());
}

struct Plane {
    Vector3 n;
    float d;
};

// The six planes of a view-projection, pointing inwards.
std::array<Plane, 6> frustumPlanes(const Matrix4& m) {
    std::array<Plane, 6> p;
    auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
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

bool visibleBox(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const auto& pl : planes) {
        float r = b.extents.x * std::fabs(pl.n.x) + b.extents.y * std::fabs(pl.n.y) +
                  b.extents.z * std::fabs(pl.n.z);
        if (dot(pl.n, b.center) + pl.d < -r) return false;
    }
    return true;
}

Matrix4 modelOf(const Transform& t) { return Matrix4::trs(t.position(), t.rotation(), t.lossyScale()); }

void normalMatrix(const Matrix4& model, float out[9]) {
    Matrix4 n = model.inverse().transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = n.at(r, c);
}

bool layerVisible(int mask, const GameObject& go) { return (mask & (1 << go.layer())) != 0; }

} // namespace

struct GlRenderer::Impl {
    bool initialised = false;
    bool failed = false;
    bool present = true;
    std::string error;
    int width = 0, height = 0;
    bool fixedSize = false;

    // The lit program in four variants: with or without a texture, with or without point lights.
    Program litVariants[4];
    Program* lit = &litVariants[0];
    bool pointsOn = false;
    Program sky, sprite, bright, blur, composite;
    GLuint emptyVao = 0;
    GLuint whiteTex = 0;
    GLuint spriteVao = 0, spriteVbo = 0;
    Target scene, post[2], bloomA, bloomB, final;
    GLuint composeFbo = 0;         // the shown target and a motion-blur history, written in one pass
    const Target* shown = nullptr; // the last finished frame
    int postIndex = 0;
    bool havePrevious = false;
    bool haveFrame = false;
    UiBatch ui;
    GlyphAtlas atlas;
    GLuint atlasTex = 0;
    PictureCache pictures;
    FrameStats stats;

    struct CachedMesh {
        std::weak_ptr<const Mesh> mesh;
        unsigned version = 0;
        GpuMesh gpu;
        long long lastUsed = 0;
    };
    std::unordered_map<const Mesh*, CachedMesh> meshes;
    struct CachedTexture {
        std::weak_ptr<const Texture2D> texture;
        GLuint id = 0;
        long long lastUsed = 0;
    };
    std::unordered_map<const Texture2D*, CachedTexture> textures;
    struct BatchPart {
        MaterialPtr material;
        GpuMesh gpu;
        Bounds local;
        int triangles = 0;
    };
    struct Batch {
        Ref<StaticBatch> owner;
        size_t signature = 0;
        std::vector<BatchPart> parts;
        long long lastUsed = 0;
    };
    std::unordered_map<const StaticBatch*, Batch> batches;
    long long frameNo = 0;

    // Per camera.
    struct View {
        GLint x = 0, y = 0;
        GLsizei w = 0, h = 0;
    } view;
    struct Item {
        const Material* material;
        const GpuMesh* gpu;
        Matrix4 model;
        float distance;
        int order;
        BlendMode blend;
    };
    std::vector<Item> opaque, transparent;
    Matrix4 viewProj;
    Vector3 camPos, camRight, camUp;
    Vector3 sunDir{0.3f, -1.f, 0.4f};
    Color sunColor = Color::black();
    const Light* sun = nullptr;
    std::vector<const Light*> points;

    // Effects of the cameras drawn this frame.
    const Bloom* bloom = nullptr;
    const MotionBlur* motionBlur = nullptr;
    const LensFlares* flares = nullptr;
    Vector2 sunScreen;
    bool sunOnScreen = false;

    bool init();
    void release();
    GLuint texture(const TexturePtr& t);
    const GpuMesh* mesh(const MeshPtr& m);
    void sweep();
    // One camera's picture, pass by pass.
    void drawCamera(const RenderLists& lists, Camera& cam);
    bool beginView(const Camera& cam); // viewport, scissor and matrices; false for an empty view
    void chooseLights(const RenderLists& lists, const Camera& cam);
    void clearView(const Camera& cam);
    void gather(const RenderLists& lists, const Camera& cam); // what is in view, solid or not
    void drawOpaque();
    void drawSky();
    void drawTransparent(const RenderLists& lists, const Camera& cam);
    void takeEffects(const Camera& cam);
    void setFrameUniforms();
    void bindMaterial(const Material* m);
    void drawGpu(const GpuMesh& g, const Matrix4& model);
    Batch& batchFor(StaticBatch& sb);
    void drawSprites(const RenderLists& lists, const Camera& cam);
    void postProcess();
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // The context may already be gone when the world shuts down after the window.
    if (impl_->initialised && eglGetCurrentContext() != EGL_NO_CONTEXT) impl_->release();
}

bool GlRenderer::ready() const { return impl_->initialised; }
const FrameStats& GlRenderer::stats() const { return impl_->stats; }
void GlRenderer::setPresent(bool on) { impl_->present = on; }
void GlRenderer::setSize(int w, int h) {
    impl_->width = std::max(1, w), impl_->height = std::max(1, h);
    impl_->fixedSize = true;
}
int GlRenderer::width() const { return impl_->fixedSize ? impl_->width : Screen::width(); }
int GlRenderer::height() const { return impl_->fixedSize ? impl_->height : Screen::height(); }

bool GlRenderer::init(std::string* error) {
    if (!impl_->initialised && !impl_->failed) impl_->init();
    if (error && !impl_->initialised) *error = impl_->error;
    return impl_->initialised;
}

bool GlRenderer::Impl::init() {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        // SDL may create the context through GLX on a desktop; ask GL itself as the final word.
        if (!glGetString(GL_VERSION)) {
            error = "no OpenGL ES context is current";
            failed = true;
            return false;
        }
    }
    std::string e;
    bool ok = true;
    for (int v = 0; v < 4 && ok; ++v) {
        std::string defines = std::string("#version 300 es\n#define TEXTURED ") + (v & 1 ? "1" : "0") +
                              "\n#define POINT_LIGHTS " + (v & 2 ? "1" : "0") + "\n";
        ok = litVariants[v].build((defines + shaders::litVertex).c_str(),
                                  (defines + shaders::litFragment).c_str(), e);
    }
    ok = ok && sky.build(shaders::skyVertex, shaders::skyFragment, e) &&
         sprite.build(shaders::spriteVertex, shaders::spriteFragment, e) &&
         bright.build(shaders::skyVertex, shaders::brightFragment, e) &&
         blur.build(shaders::skyVertex, shaders::blurFragment, e) &&
         composite.build(shaders::skyVertex, shaders::compositeFragment, e) && ui.init(e);
    if (!ok) {
        error = "renderer shaders: " + e;
        failed = true;
        return false;
    }
    glGenVertexArrays(1, &emptyVao);
    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    setupVertexLayout();
    glBindVertexArray(0);
    std::string fontError;
    if (atlas.load(fontError)) {
        glGenTextures(1, &atlasTex);
        glBindTexture(GL_TEXTURE_2D, atlasTex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        log("Renderer: " + fontError + "; texts are not drawn");
    }
    initialised = true;
    return true;
}

void GlRenderer::Impl::release() {
    for (auto& [k, m] : meshes)
        m.gpu.release();
    meshes.clear();
    for (auto& [k, t] : textures)
        glDeleteTextures(1, &t.id);
    textures.clear();
    for (auto& [k, p] : pictures)
        glDeleteTextures(1, &p.second);
    pictures.clear();
    for (auto& [k, b] : batches)
        for (auto& p : b.parts)
            p.gpu.release();
    batches.clear();
    scene.release(), post[0].release(), post[1].release(), bloomA.release(), bloomB.release(),
        final.release();
    if (composeFbo) glDeleteFramebuffers(1, &composeFbo);
    composeFbo = 0;
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (spriteVao) glDeleteVertexArrays(1, &spriteVao);
    if (spriteVbo) glDeleteBuffers(1, &spriteVbo);
    if (whiteTex) glDeleteTextures(1, &whiteTex);
    if (atlasTex) glDeleteTextures(1, &atlasTex);
    initialised = false;
}

GLuint GlRenderer::Impl::texture(const TexturePtr& t) {
    if (!t) return whiteTex;
    auto& c = textures[t.get()];
    if (c.id && c.texture.lock() == t) {
        c.lastUsed = frameNo;
        return c.id;
    }
    if (!c.id) glGenTextures(1, &c.id);
    c.texture = t;
    c.lastUsed = frameNo;
    glBindTexture(GL_TEXTURE_2D, c.id);
    bool hasPixels =
        t->width > 0 && t->height > 0 && t->rgba.size() >= size_t(t->width) * size_t(t->height) * 4;
    const uint8_t white[4] = {255, 255, 255, 255};
    if (hasPixels)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->rgba.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return c.id;
}

const GpuMesh* GlRenderer::Impl::mesh(const MeshPtr& m) {
    if (!m || m->indices.empty()) return nullptr;
    auto& c = meshes[m.get()];
    c.lastUsed = frameNo;
    if (!c.gpu.vao || c.version != m->version() || c.mesh.lock() != m) {
        upload(c.gpu, *m);
        c.version = m->version();
        c.mesh = m;
    }
    return c.gpu.count ? &c.gpu : nullptr;
}

void GlRenderer::Impl::sweep() {
    // Every few seconds drop GPU copies nothing drew for a while.
    if (frameNo % 300 != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();)
        if (it->second.mesh.expired() || frameNo - it->second.lastUsed > 600) {
            it->second.gpu.release();
            it = meshes.erase(it);
        } else {
            ++it;
        }
    for (auto it = textures.begin(); it != textures.end();)
        if (it->second.texture.expired() || frameNo - it->second.lastUsed > 600) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    for (auto it = batches.begin(); it != batches.end();)
        if (!it->second.owner || frameNo - it->second.lastUsed > 600) {
            for (auto& p : it->second.parts)
                p.gpu.release();
            it = batches.erase(it);
        } else {
            ++it;
        }
}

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
        if (l->renderMode == LightRenderMode::ForceVertex) continue;
        float d = (l->transform().position() - camPos).magnitude();
        if (d - l->range > cam.farClipPlane) continue;
        // Forced lights first, then the strongest near the camera.
        float score =
            l->intensity * l->range / (1.f + d) + (l->renderMode == LightRenderMode::ForcePixel ? 1e6f : 0.f);
        candidates.emplace_back(-score, l);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    int n = std::min(QualitySettings::pixelLightCount, QualitySettings::kMaxPixelLights);
    for (int i = 0; i < n && size_t(i) < candidates.size(); ++i)
        points.push_back(candidates[size_t(i)].second);
    if (sun) {
        sunDir = sun->transform().forward().normalized();
        sunColor = sun->color * sun->intensity;
    } else {
        sunDir = Vector3(0.3f, -1.f, 0.4f).normalized();
        sunColor = Color::black();
    }
}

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
    Color amb = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
    Color f = RenderSettings::fogColor;
    for (int textured = 0; textured < 2; ++textured) {
        Program& p = litVariants[textured | (pointsOn ? 2 : 0)];
        p.use();
        glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
        glUniform3f(p.uniform("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
        glUniform3f(p.uniform("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
        glUniform3f(p.uniform("uAmbient"), amb.r, amb.g, amb.b);
        glUniform1i(p.uniform("uPointCount"), int(points.size()));
        glUniform4fv(p.uniform("uPointPos"), 8, pos);
        glUniform3fv(p.uniform("uPointColor"), 8, col);
        glUniform3f(p.uniform("uCamPos"), camPos.x, camPos.y, camPos.z);
        glUniform3f(p.uniform("uFog"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                    RenderSettings::fog ? 1.f : 0.f);
        glUniform3f(p.uniform("uFogColor"), f.r, f.g, f.b);
        glUniform1i(p.uniform("uTex"), 0);
    }
    lit = nullptr; // chosen by the first material
}

void GlRenderer::Impl::bindMaterial(const Material* m) {
    Color c = m ? m->drawColor() : Color::white();
    Color e = m ? m->getColor("_EmissionColor") : Color::black();
    TexturePtr t = m ? m->mainTexture() : nullptr;
    Program* want = &litVariants[(t ? 1 : 0) | (pointsOn ? 2 : 0)];
    if (want != lit) (lit = want)->use();
    glUniform4f(lit->uniform("uColor"), c.r, c.g, c.b, c.a);
    bool unlit = m && (m->unlit || m->blend == BlendMode::Additive);
    if (unlit) e = Color::black(); // an unlit colour is shown as it is
    glUniform3f(lit->uniform("uEmission"), e.r, e.g, e.b);
    glUniform1i(lit->uniform("uUnlit"), unlit ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t ? texture(t) : whiteTex);
}

void GlRenderer::Impl::drawGpu(const GpuMesh& g, const Matrix4& model) {
    float nm[9];
    normalMatrix(model, nm);
    glUniformMatrix4fv(lit->uniform("uModel"), 1, GL_FALSE, model.m);
    glUniformMatrix3fv(lit->uniform("uNormalMat"), 1, GL_FALSE, nm);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += g.count / 3;
}

GlRenderer::Impl::Batch& GlRenderer::Impl::batchFor(StaticBatch& sb) {
    auto& b = batches[&sb];
    b.lastUsed = frameNo;
    const Transform& root = sb.transform();
    auto renderers = sb.gameObject().getComponentsInChildren<MeshRenderer>();
    // What the merge depends on: which renderers, their meshes and materials, and where they sit
    // under the root (a child's version minus the root's counts only the moves below the root).
    size_t sig = renderers.size() * 1469598103u;
    auto mix = [&](size_t v) { sig = (sig ^ v) * 1099511628211ull; };
    for (auto* r : renderers) {
        if (!r->enabled()) continue;
        mix(size_t(r));
        auto m = r->mesh();
        mix(size_t(m.get()));
        mix(m ? m->version() : 0);
        for (auto& mat : r->sharedMaterials)
            mix(size_t(mat.get()));
        mix(size_t(r->transform().version() - root.version()));
    }
    if (b.owner.get() == &sb && b.signature == sig && !b.parts.empty()) return b;
    for (auto& p : b.parts)
        p.gpu.release();
    b.parts.clear();
    b.owner = Ref<StaticBatch>(&sb);
    b.signature = sig;
    std::vector<std::pair<MaterialPtr, Mesh>> groups;
    Quaternion inv = root.rotation().inverse();
    Vector3 rootScale = root.lossyScale();
    for (auto* r : renderers) {
        if (!r->enabled()) continue;
        auto m = r->mesh();
        if (!m) continue;
        MaterialPtr mat = r->sharedMaterial();
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == mat; });
        if (it == groups.end()) {
            groups.emplace_back(mat, Mesh());
            it = groups.end() - 1;
        }
        const Transform& t = r->transform();
        Vector3 s = t.lossyScale();
        Vector3 rel(rootScale.x ? s.x / rootScale.x : s.x, rootScale.y ? s.y / rootScale.y : s.y,
                    rootScale.z ? s.z / rootScale.z : s.z);
        Mesh part = *m;
        if (part.colors.size() != part.positions.size())
            part.colors.assign(part.positions.size(), Color::white());
        it->second.append(part, root.inverseTransformPoint(t.position()), inv * t.rotation(), rel);
    }
    for (auto& [mat, merged] : groups) {
        BatchPart p;
        p.material = mat;
        upload(p.gpu, merged);
        p.local = merged.bounds();
        p.triangles = int(merged.triangleCount());
        b.parts.push_back(std::move(p));
    }
    return b;
}

bool GlRenderer::Impl::beginView(const Camera& cam) {
    Rect px = cam.pixelRect();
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
    Matrix4 proj =
        Matrix4::perspective(clamp(cam.fieldOfView, 1e-2f, 179.f), aspect, std::max(cam.nearClipPlane, 1e-3f),
                             std::max(cam.farClipPlane, cam.nearClipPlane + 1e-2f));
    viewProj = proj * Matrix4::view(camPos, ct.rotation());
    return true;
}

void GlRenderer::Impl::clearView(const Camera& cam) {
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        Color b = cam.backgroundColor;
        glClearColor(b.r, b.g, b.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void GlRenderer::Impl::gather(const RenderLists& lists, const Camera& cam) {
    opaque.clear();
    transparent.clear();
    const auto planes = frustumPlanes(viewProj);
    auto push = [&](const Material* mat, const GpuMesh* g, const Matrix4& model, const Bounds& b, int order) {
        BlendMode blend = mat ? mat->blend : BlendMode::Opaque;
        if (mat && blend == BlendMode::Opaque && mat->drawColor().a < 0.999f) blend = BlendMode::Transparent;
        Item it{mat, g, model, (b.center - camPos).sqrMagnitude(), order, blend};
        (blend == BlendMode::Opaque ? opaque : transparent).push_back(it);
    };
    for (auto* sb : lists.staticBatches.items()) {
        if (!layerVisible(cam.cullingMask, sb->gameObject())) continue;
        auto& b = batchFor(*sb);
        Matrix4 model = modelOf(sb->transform());
        for (auto& p : b.parts) {
            Bounds wb = transformBounds(p.local, sb->transform());
            if (!visibleBox(planes, wb)) {
                ++stats.culled;
                continue;
            }
            push(p.material.get(), &p.gpu, model, wb, 0);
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
        push(r->sharedMaterial().get(), g, modelOf(r->transform()), wb, r->sortingOrder);
    }
}

void GlRenderer::Impl::drawOpaque() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // triangles are clockwise seen from the front
    glDisable(GL_BLEND);
    setFrameUniforms();
    // By material (fewer state changes), then near to far so hidden pixels fail the depth test early.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        return a.material != b.material ? a.material < b.material : a.distance < b.distance;
    });
    const Material* bound = reinterpret_cast<const Material*>(1);
    for (auto& it : opaque) {
        if (it.material != bound) bindMaterial(bound = it.material);
        drawGpu(*it.gpu, it.model);
    }
}

// The sky goes behind everything solid, drawn only where nothing covers it.
void GlRenderer::Impl::drawSky() {
    Color top, horizon, ground;
    RenderSettings::skyColors(top, horizon, ground);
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
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    lit = nullptr; // the next material picks its program again
}

// Glass, glows and light cones: far to near over the solid world, without writing depth; then
// particles and lines.
void GlRenderer::Impl::drawTransparent(const RenderLists& lists, const Camera& cam) {
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (auto& it : transparent) {
        if (it.blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bindMaterial(it.material);
        drawGpu(*it.gpu, it.model);
    }
    drawSprites(lists, cam);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

// Effects come from the cameras that carry them.
void GlRenderer::Impl::takeEffects(const Camera& cam) {
    auto effect = [&](auto* found, auto*& slot) {
        if (found && found->isActiveAndEnabled()) slot = found;
    };
    effect(cam.getComponent<Bloom>(), bloom);
    effect(cam.getComponent<MotionBlur>(), motionBlur);
    effect(cam.getComponent<LensFlares>(), flares);
    if (cam.getComponent<LensFlares>() && sun) {
        Vector3 far = camPos - sunDir * 1000.f;
        Vector4 c = viewProj * Vector4{far.x, far.y, far.z, 1.f};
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
    if (cam.clearFlags == CameraClearFlags::Skybox) drawSky();
    drawTransparent(lists, cam);
    takeEffects(cam);
}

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
    for (auto* ps : lists.particleSystems.items()) {
        if (ps->particles().empty() || !layerVisible(cam.cullingMask, ps->gameObject())) continue;
        size_t first = verts.size();
        Color tint = ps->material ? ps->material->drawColor() : Color::white();
        for (const auto& p : ps->particles()) {
            Vector3 c = ps->worldPosition(p);
            float h = p.size * 0.5f;
            Vector3 r = camRight * h, u = camUp * h;
            Color col = p.color * tint;
            quad(c - r - u, c + r - u, c + r + u, c - r + u, col, col);
        }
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
            Vector3 side = cross(dir, (a + b) * 0.5f - camPos).normalized();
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
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.distance > b.distance; });
    sprite.use();
    glUniformMatrix4fv(sprite.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1i(sprite.uniform("uTex"), 0);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STREAM_DRAW);
    for (const auto& r : runs) {
        const Material* m = r.material;
        TexturePtr t = m ? m->mainTexture() : nullptr;
        // Without a picture a particle is a soft round puff; a line is a plain strip.
        glUniform1i(sprite.uniform("uMode"), t ? 0 : r.line ? 2 : 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t ? texture(t) : whiteTex);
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

void GlRenderer::render() {
    auto& d = *impl_;
    if (!d.initialised) {
        if (d.failed) return;
        if (!init()) {
            log("Renderer: " + d.error + "; nothing is drawn");
            return;
        }
    }
    World* w = World::currentOrNull();
    if (!w) return;
    ++d.frameNo;
    d.stats = {};
    d.bloom = nullptr, d.motionBlur = nullptr, d.flares = nullptr;
    d.sunOnScreen = false;
    int W = width(), H = height();
    if (!d.scene.ensure(W, H, true)) {
        log("Renderer: cannot make a " + std::to_string(W) + "x" + std::to_string(H) + " frame buffer");
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, d.scene.fbo);
    glViewport(0, 0, W, H);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // No camera: the fog colour, as an empty stage would look.
    Color bg = RenderSettings::fogColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const auto& lists = w->system<RenderLists>();
    for (auto* cam : Camera::allCameras())
        d.drawCamera(lists, *cam);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.sweep();
}

// Composes the scene with its effects straight into the shown target; with motion blur the same
// pass also keeps a copy without the UI for the next frame to blend.
void GlRenderer::Impl::postProcess() {
    int W = scene.width, H = scene.height;
    Target& history = post[postIndex];
    Target& prev = post[1 - postIndex];
    final.ensure(W, H, false);
    if (motionBlur) history.ensure(W, H, false);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    float bloomIntensity = 0.f;
    if (bloom) {
        int bw = std::max(1, W / 4), bh = std::max(1, H / 4);
        bloomA.ensure(bw, bh, false);
        bloomB.ensure(bw, bh, false);
        glViewport(0, 0, bw, bh);
        glBindFramebuffer(GL_FRAMEBUFFER, bloomA.fbo);
        bright.use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene.color);
        glUniform1i(bright.uniform("uTex"), 0);
        glUniform1f(bright.uniform("uThreshold"), clamp(bloom->threshold, 0.f, 0.99f));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        blur.use();
        glUniform1i(blur.uniform("uTex"), 0);
        for (int pass = 0; pass < 2; ++pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, bloomB.fbo);
            glBindTexture(GL_TEXTURE_2D, bloomA.color);
            glUniform2f(blur.uniform("uStep"), 1.f / float(bw), 0.f);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glBindFramebuffer(GL_FRAMEBUFFER, bloomA.fbo);
            glBindTexture(GL_TEXTURE_2D, bloomB.color);
            glUniform2f(blur.uniform("uStep"), 0.f, 1.f / float(bh));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        stats.drawCalls += 5;
        bloomIntensity = std::max(0.f, bloom->intensity);
    }
    glViewport(0, 0, W, H);
    if (motionBlur) {
        if (!composeFbo) glGenFramebuffers(1, &composeFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, composeFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, final.color, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, history.color, 0);
        const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, both);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, final.fbo);
    }
    composite.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom ? bloomA.color : whiteTex);
    glActiveTexture(GL_TEXTURE2);
    bool usePrev = motionBlur && havePrevious && prev.width == W && prev.height == H;
    glBindTexture(GL_TEXTURE_2D, usePrev ? prev.color : scene.color);
    glUniform1i(composite.uniform("uScene"), 0);
    glUniform1i(composite.uniform("uBloom"), 1);
    glUniform1i(composite.uniform("uPrevious"), 2);
    glUniform1f(composite.uniform("uBloomIntensity"), bloomIntensity);
    glUniform1f(composite.uniform("uBlur"), motionBlur ? clamp(motionBlur->blurAmount, 0.f, 0.95f) : 0.f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glActiveTexture(GL_TEXTURE0);
    if (motionBlur) {
        havePrevious = true;
        postIndex = 1 - postIndex;
    } else {
        havePrevious = false; // motion blur starts afresh when it comes on
    }
}

void GlRenderer::afterGUI() {
    auto& d = *impl_;
    if (!d.initialised || !d.scene.fbo) return;
    World* w = World::currentOrNull();
    if (!w) return;
    int W = d.scene.width, H = d.scene.height;
    // Without full-screen effects the UI goes straight onto the scene; with them, onto the
    // composed copy. Either way that is the frame screenshots read.
    if (d.bloom || d.motionBlur) {
        d.postProcess();
        d.shown = &d.final;
    } else {
        d.havePrevious = false; // motion blur starts afresh when it comes on
        d.shown = &d.scene;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, d.shown->fbo);
    glViewport(0, 0, W, H);
    d.ui.begin(W, H);
    if (d.flares && d.sunOnScreen) {
        Vector2 centre(float(W) * 0.5f, float(H) * 0.5f);
        Color t = d.flares->tint;
        float b = clamp01(d.flares->brightness);
        float unit = float(std::min(W, H));
        const float stops[] = {0.f, 0.35f, 0.7f, 1.2f, 1.6f};
        const float sizes[] = {0.22f, 0.05f, 0.09f, 0.04f, 0.12f};
        for (int i = 0; i < 5; ++i) {
            Vector2 p = d.sunScreen + (centre - d.sunScreen) * stops[i];
            d.ui.glow(p, sizes[i] * unit, Color(t.r, t.g, t.b, (i == 0 ? 0.6f : 0.25f) * b));
        }
    }
    drawUi(*w, d.ui, d.atlas, d.atlasTex, d.pictures, float(W) / float(std::max(1, Screen::width())),
           float(H) / float(std::max(1, Screen::height())));
    d.ui.end();
    d.stats.drawCalls += d.ui.drawCalls();
    if (d.present) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.shown->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, W, H, 0, 0, Screen::width(), Screen::height(), GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.haveFrame = true;
}

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
    const auto& d = *impl_;
    if (!d.haveFrame || !d.shown || !d.shown->fbo) return false;
    w = d.shown->width, h = d.shown->height;
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, d.shown->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(raw.data() + size_t(h - 1 - y) * row, row, rgba.data() + size_t(y) * row);
    return true;
}

bool GlRenderer::screenshot(const std::string& path, std::string* error) const {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) {
        if (error) *error = "no frame has been drawn yet";
        return false;
    }
    // Encoded in memory first: stb's own file writer does not tell a full disk from success.
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, px.data(), w * 4)) {
        if (error) *error = "cannot encode the picture for " + path;
        return false;
    }
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool written = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    written = f && std::fflush(f) == 0 && written;
    const int why = errno;
    if (f && std::fclose(f) != 0) written = false;
    if (!written) {
        if (error)
            *error = "cannot write " + path + (why ? std::string(": ") + std::strerror(why) : std::string());
        return false;
    }
    return true;
}

} // namespace engine::gl
