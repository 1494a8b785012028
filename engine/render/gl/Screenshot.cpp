/*
 * Reads the last finished frame back from the GPU and writes it as a PNG. screenshot() gets its
 * pixels from readPixels(), encodes them into a string and only then opens the file, so a failed
 * encoding leaves an existing file untouched.
 */
#include "engine/render/gl/detail/RendererImpl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::gl {

using namespace detail;

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
    const auto& d = *impl_;
    // Without a finished frame the outputs stay as they were.
    if (!d.haveFrame || !d.shown || !d.shown->fbo) return false;
    w = d.shown->width, h = d.shown->height;
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, d.shown->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    size_t row = size_t(w) * 4;
    // GL's rows start at the bottom, so they are copied in reverse: with 3 rows, row 0 comes from
    // row 2.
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
    // Flushing pushes out what stdio still buffers, so a full disk shows up here.
    written = f && std::fflush(f) == 0 && written;
    // Kept before fclose, which may change errno.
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
