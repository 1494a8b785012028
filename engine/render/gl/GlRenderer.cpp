/*
 * Sets the renderer up, runs the camera part of each frame and frees the GL objects. The first
 * render call initialises if init has not been called, then clears the scene target and lets each
 * camera draw into it; afterGUI completes the picture later from the same Impl state.
 * Initialisation is tried once: `failed` stops further attempts, and the stored error stays
 * available through init.
 */
#include "engine/render/gl/detail/RendererImpl.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/Shaders.h"

#include <EGL/egl.h>

#include <algorithm>

namespace engine::gl {

using namespace detail;

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // The context may already be gone when the world shuts down after the window.
    if (impl_->initialised && eglGetCurrentContext() != EGL_NO_CONTEXT) impl_->release();
}

bool GlRenderer::ready() const { return impl_->initialised; }
const FrameStats& GlRenderer::stats() const { return impl_->stats; }
void GlRenderer::setPresent(bool on) { impl_->present = on; }
// From this call on the renderer keeps its own size and no longer follows Screen. Sizes below one
// are raised to one.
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
    // The bits of v switch the features: 5 gives textured and prelit without point lights.
    // Variants 6 and 7 are not built, because point lights and prelit are not combined. The
    // version line must open the source, so the defines are placed between it and the shader text.
    for (int v = 0; v < 6 && ok; ++v) {
        std::string defines = std::string("#version 300 es\n#define TEXTURED ") + (v & 1 ? "1" : "0") +
                              "\n#define POINT_LIGHTS " + (v & 2 ? "1" : "0") + "\n#define PRELIT " +
                              (v & 4 ? "1" : "0") + "\n";
        ok = litVariants[v].build((defines + shaders::litVertex).c_str(),
                                  (defines + shaders::litFragment).c_str(), e);
    }
    for (int m = 0; m < 3 && ok; ++m) {
        const std::string defines = std::string("#version 300 es\n#define MODE ") + char('0' + m) + "\n";
        ok = sprites[m].build(shaders::spriteVertex, (defines + shaders::spriteFragment).c_str(), e);
    }
    // The chain stops at the first failure, so `e` holds the message of the program that failed.
    ok = ok && sky.build(shaders::skyGridVertex, shaders::skyGridFragment, e) &&
         sunDisc.build(shaders::sunDiscVertex, shaders::sunDiscFragment, e) &&
         bright.build(shaders::skyVertex, shaders::brightFragment, e) &&
         blur.build(shaders::skyVertex, shaders::blurFragment, e) &&
         composite.build(shaders::skyVertex, shaders::compositeFragment, e) && ui.init(e);
    if (!ok) {
        error = "renderer shaders: " + e;
        failed = true;
        return false;
    }
    // Bound for draws that read no vertex buffers and build their corners in the shader.
    glGenVertexArrays(1, &emptyVao);
    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    const uint8_t white[4] = {255, 255, 255, 255};
    // A single pixel is already a full mipmap chain, so GL's default filter works without further
    // settings.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    // The vertex array records the layout together with the buffer bound at this moment, so both
    // binds must come first.
    setupVertexLayout();
    glBindVertexArray(0);
    std::string fontError;
    if (atlas.load(fontError)) {
        glGenTextures(1, &atlasTex);
        glBindTexture(GL_TEXTURE_2D, atlasTex);
        // Glyph rows hold one byte per pixel, while GL by default expects rows to start on
        // four-byte boundaries. The default is restored below for the uploads that follow.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // A missing font is not fatal; the renderer still counts as initialised.
        log("Renderer: " + fontError + "; texts are not drawn");
    }
    initialised = true;
    return true;
}

// Needs a current context. The maps are cleared along with their GL objects, so no later lookup
// can return a deleted name.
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
    for (auto& [k, l] : prelitCopies)
        l.release();
    prelitCopies.clear();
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

void GlRenderer::render() {
    auto& d = *impl_;
    if (!d.initialised) {
        // After a failed start later calls return quietly here, so the message below is logged
        // once rather than every frame.
        if (d.failed) return;
        if (!init()) {
            log("Renderer: " + d.error + "; nothing is drawn");
            return;
        }
    }
    World* w = World::currentOrNull();
    if (!w) return;
    ++d.frameNo;
    // Counting starts over here, and afterGUI adds its own draws to the same numbers.
    d.stats = {};
    // The cameras fill these again while drawing. Without the reset, an effect that was switched
    // off or destroyed would still be used by afterGUI.
    d.bloom = nullptr, d.motionBlur = nullptr, d.flares = nullptr;
    d.sunOnScreen = false;
    int W = width(), H = height();
    if (!d.scene.ensure(W, H, true)) {
        log("Renderer: cannot make a " + std::to_string(W) + "x" + std::to_string(H) + " frame buffer");
        return;
    }
    // This bind has to follow ensure, which leaves framebuffer 0 bound whenever it rebuilds the
    // target.
    glBindFramebuffer(GL_FRAMEBUFFER, d.scene.fbo);
    glViewport(0, 0, W, H);
    // A leftover scissor or depth mask would keep the clear below from reaching the whole target.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // No camera: the fog colour, as an empty stage would look.
    Color bg = RenderSettings::fogColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const auto& lists = w->system<RenderLists>();
    // Cameras share one target, so a later one draws over the picture of those before it.
    for (auto* cam : Camera::allCameras())
        d.drawCamera(lists, *cam);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.sweep();
}

} // namespace engine::gl
