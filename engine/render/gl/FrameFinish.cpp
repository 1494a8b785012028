/*
 * Finishes a frame after the cameras have drawn into the scene target. afterGUI has postProcess
 * compose bloom and motion blur into `final` when either is on, then draws flares and UI onto the
 * chosen target and copies it to the window if presenting is on. The two `post` targets take
 * turns, one written now while the other holds the last composed frame. render must run first,
 * since it sets up the scene, the effect pointers and the sun's screen position.
 */
#include "engine/render/gl/detail/RendererImpl.h"

#include "engine/render/Screen.h"
#include "engine/render/gl/Shaders.h"

#include <algorithm>

namespace engine::gl {

using namespace detail;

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
        // Bloom works at a quarter of the size, 320 x 180 for 1280 x 720, which saves work and
        // widens the glow; tiny targets keep at least one pixel.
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
        // Each round blurs sideways from A into B, then vertically back into A, so no pass reads
        // the texture it writes and the result ends in bloomA. With the bright pass that makes
        // five draws.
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
        // Attached anew each frame, because history alternates between two targets and ensure may
        // have replaced the textures.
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
    // The last frame counts only if it exists and has the current size. Otherwise the scene stands
    // in for it, so no undefined or wrongly sized picture is blended.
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
        // This frame's copy becomes the next frame's `prev`.
        postIndex = 1 - postIndex;
    } else {
        havePrevious = false; // motion blur starts afresh when it comes on
    }
}

void GlRenderer::afterGUI() {
    auto& d = *impl_;
    // Without a scene target from render there is nothing to finish.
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
            // Stops run from the sun (0) through the screen centre (1) to the far side. With the
            // sun at x = 100 and the centre at 400, stop 1.2 lands on 100 + 300 * 1.2 = 460.
            Vector2 p = d.sunScreen + (centre - d.sunScreen) * stops[i];
            d.ui.glow(p, sizes[i] * unit, Color(t.r, t.g, t.b, (i == 0 ? 0.6f : 0.25f) * b));
        }
    }
    // The last two arguments scale screen pixels to target pixels, so the UI keeps its proportions
    // when the sizes differ.
    drawUi(*w, d.ui, d.atlas, d.atlasTex, d.pictures, float(W) / float(std::max(1, Screen::width())),
           float(H) / float(std::max(1, Screen::height())));
    d.ui.end();
    d.stats.drawCalls += d.ui.drawCalls();
    if (d.present) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.shown->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The blit stretches the picture to the window's size when the target has another one.
        glBlitFramebuffer(0, 0, W, H, 0, 0, Screen::width(), Screen::height(), GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.haveFrame = true;
}

} // namespace engine::gl
