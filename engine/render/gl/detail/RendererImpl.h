#pragma once
// The inside of the GL renderer, shared by its parts: the frame and its set-up (GlRenderer.cpp),
// copies of meshes, textures and static batches on the GPU (GpuCache.cpp), one camera's passes
// (CameraPasses.cpp), particles and line ribbons (Sprites.cpp), the effects, UI and window
// (FrameFinish.cpp) and reading the frame back (Screenshot.cpp). Backend-internal.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderLists.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/render/gl/UiDraw.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace engine::gl {
namespace detail {

struct Vertex {
    float px, py, pz, nx, ny, nz, r, g, b, a, u, v;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    // A long mesh (a merged stretch of scenery) in slabs along its longest side, each a range of
    // the index buffer with its own bounds, so the slabs out of view are left out of the draw.
    struct Slab {
        Bounds local;
        GLsizei first, count; // in indices
    };
    std::vector<Slab> slabs;
    void release() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
        count = 0;
        slabs.clear();
    }
};

// Meshes from this many triangles on, and at least two slabs long, are cut into slabs.
constexpr size_t kSlabTriangles = 2048;
constexpr float kSlabLength = 10.f;

// The vertex layout above on the bound vertex array.
void setupVertexLayout();
// Fills (or refills) `g` with the mesh; only whole triangles that point at real vertices go.
// A long mesh is cut into slabs: each keeps its triangles in their order.
void upload(GpuMesh& g, const Mesh& m);

inline bool layerVisible(int mask, const GameObject& go) { return (mask & (1 << go.layer())) != 0; }

} // namespace detail

struct GlRenderer::Impl {
    bool initialised = false;
    bool failed = false;
    bool present = true;
    std::string error;
    int width = 0, height = 0;
    bool fixedSize = false;

    // The lit program in variants: with or without a texture (1), with point lights (2), or with
    // colours lit beforehand (4).
    Program litVariants[6];
    Program* lit = &litVariants[0];
    bool pointsOn = false;
    Program sky, sunDisc, bright, blur, composite;
    Program sprites[3]; // a picture, a soft round puff, a plain strip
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
        detail::GpuMesh gpu;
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
        detail::GpuMesh gpu;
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
    // A renderer's vertex colours lit beforehand, once its mesh, turn, material and light have held
    // for a frame: the vertex program then only places and fogs them.
    struct Prelit {
        std::weak_ptr<const Mesh> mesh;
        size_t key = 0, lastKey = 0;
        bool built = false;
        GLuint vao = 0, vbo = 0, ibo = 0;
        long long lastUsed = 0;
        void release() {
            if (vao) glDeleteVertexArrays(1, &vao);
            if (vbo) glDeleteBuffers(1, &vbo);
            vao = vbo = ibo = 0;
            built = false;
        }
    };
    std::unordered_map<const MeshRenderer*, Prelit> prelitCopies;
    long long frameNo = 0;

    // Per camera.
    struct View {
        GLint x = 0, y = 0;
        GLsizei w = 0, h = 0;
    } view;
    struct Item {
        const Material* material;
        const detail::GpuMesh* gpu;
        Matrix4 model;
        float distance;
        int order;
        BlendMode blend;
        GLsizei first, count; // the indices drawn: all, or the slabs in view
        GLuint prelitVao;     // its colours lit beforehand, or 0
    };
    std::vector<Item> opaque, transparent;
    Matrix4 viewProj;
    Vector2 eyeScale{1, 1}; // clip x and y back to the eye's, for the fog's distance
    Vector3 camPos, camRight, camUp, camForward;
    Vector3 sunDir{0.3f, -1.f, 0.4f};
    Color sunColor = Color::black();
    Color ambient = Color::black();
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
    const detail::GpuMesh* mesh(const MeshPtr& m);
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
    void bindMaterial(const Material* m, bool prelit = false);
    // The vertex array of `r`'s colours lit beforehand, or 0 while they are still changing.
    GLuint prelit(const MeshRenderer& r, const MeshPtr& m, const detail::GpuMesh& g, const Matrix4& model);
    void drawItem(const Item& it);
    Batch& batchFor(StaticBatch& sb);
    void drawSprites(const RenderLists& lists, const Camera& cam);
    void postProcess();
};

} // namespace engine::gl
