#pragma once
// Letters for the UI: the printable Latin-1 glyphs of DejaVu Sans (regular and bold) packed into
// one texture with stb_truetype, measured and laid out in pixels at any size.
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::gl {

struct GlyphQuad {
    Rect screen; // pixels, origin bottom-left
    Rect uv;
};

class GlyphAtlas {
public:
    static constexpr float kBakeSize = 48.f; // pixel height the glyphs are rasterised at
    static constexpr int kSize = 1024;

    // Reads the font files; false with the reason when they are missing.
    bool load(std::string& error);
    bool loaded() const { return !pixels_.empty(); }
    const std::vector<unsigned char>& pixels() const { return pixels_; } // kSize * kSize alpha

    float lineHeight(float px) const { return lineGap_ * px / kBakeSize; }
    float ascent(float px) const { return ascent_ * px / kBakeSize; }
    float width(std::string_view text, float px, bool bold) const;
    // Splits into lines at '\n' and where a word would run past `maxWidth` (0: no wrapping).
    std::vector<std::string> wrap(std::string_view text, float px, bool bold, float maxWidth) const;
    // The same, remembered: most texts stay the same from frame to frame.
    const std::vector<std::string>& wrapCached(const std::string& text, float px, bool bold,
                                               float maxWidth) const;
    // Quads for one line whose baseline starts at `origin`.
    void layout(std::string_view line, float px, bool bold, Vector2 origin,
                std::vector<GlyphQuad>& out) const;

    static std::vector<unsigned> decodeUtf8(std::string_view s);

private:
    struct Glyph {
        float x0, y0, x1, y1; // atlas pixels
        float xoff, yoff, xoff2, yoff2, advance;
    };
    static constexpr unsigned kFirst = 32, kCount = 224; // U+0020..U+00FF
    const Glyph* glyph(unsigned cp, bool bold) const;
    std::vector<unsigned char> pixels_;
    mutable std::unordered_map<std::string, std::vector<std::string>> wrapped_;
    std::vector<Glyph> regular_, bold_;
    float ascent_ = 0.f, lineGap_ = 0.f;
};

} // namespace engine::gl
