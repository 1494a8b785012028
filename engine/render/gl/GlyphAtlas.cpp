/*
 * Bakes the regular and bold letters once into one single-channel atlas, then measures, wraps and
 * places text by scaling the baked metrics. load() has to succeed first: until then glyph()
 * returns null, widths come out as 0 and layout() adds no quads. Text goes from UTF-8 bytes to
 * code points to baked glyphs, and width() and layout() advance in the same way, so what wrap()
 * measures is what gets laid out. wrapCached() fills a mutable map without a lock, so a const
 * atlas still must not be shared between threads.
 */
#include "engine/render/gl/GlyphAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <fstream>
#include <iterator>

namespace engine::gl {
namespace {
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool readFile(const char* path, std::vector<unsigned char>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable, so stb is never handed an empty buffer.
    return !out.empty();
}
} // namespace

bool GlyphAtlas::load(std::string& error) {
    std::vector<unsigned char> regular, bold;
    if (!readFile(kRegular, regular)) {
        error = std::string("cannot read the UI font ") + kRegular + " (package fonts-dejavu-core)";
        return false;
    }
    // Bold is optional: without its file the regular face is packed twice and bold text looks
    // regular.
    if (!readFile(kBold, bold)) bold = regular;
    std::vector<unsigned char> pixels(size_t(kSize) * kSize, 0);
    stbtt_pack_context pc;
    // The 2 is the gap in pixels between packed glyphs, which keeps linear filtering from picking
    // up a neighbour's edge.
    if (!stbtt_PackBegin(&pc, pixels.data(), kSize, kSize, 0, 2, nullptr)) {
        error = "cannot pack the glyph atlas";
        return false;
    }
    stbtt_PackSetOversampling(&pc, 1, 1);
    std::vector<stbtt_packedchar> r(kCount), b(kCount);
    // Both faces go through one packing context, so the bold glyphs take the room the regular ones
    // left.
    bool ok = stbtt_PackFontRange(&pc, regular.data(), 0, kBakeSize, int(kFirst), int(kCount), r.data()) &&
              stbtt_PackFontRange(&pc, bold.data(), 0, kBakeSize, int(kFirst), int(kCount), b.data());
    // Ended before the result is looked at, so the context's memory is freed on failure too.
    stbtt_PackEnd(&pc);
    if (!ok) {
        error = "the glyphs do not fit the atlas";
        return false;
    }
    auto convert = [](const std::vector<stbtt_packedchar>& in, std::vector<Glyph>& out) {
        out.clear();
        for (const auto& c : in)
            out.push_back({float(c.x0), float(c.y0), float(c.x1), float(c.y1), c.xoff, c.yoff, c.xoff2,
                           c.yoff2, c.xadvance});
    };
    convert(r, regular_);
    convert(b, bold_);
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, regular.data(), 0)) {
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
        // The same pixel height as the packing used, so these metrics match the glyphs. The
        // descent is negative, so subtracting it adds: 1900, -500 and a gap of 0 make 2400 font
        // units.
        float s = stbtt_ScaleForPixelHeight(&info, kBakeSize);
        ascent_ = float(asc) * s;
        lineGap_ = float(asc - desc + gap) * s;
    }
    // Stored last, because loaded() goes by these pixels: a first load that fails leaves it false.
    pixels_ = std::move(pixels);
    return true;
}

std::vector<unsigned> GlyphAtlas::decodeUtf8(std::string_view s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        auto c = (unsigned char)s[i];
        unsigned cp = c;
        size_t n = 1;
        // The lead byte gives the length and the top bits; each later byte adds six more. C3 A9
        // gives 3, then (3 << 6) | 0x29 = 233, the letter é.
        if (c >= 0xF0)
            n = 4, cp = c & 0x07;
        else if (c >= 0xE0)
            n = 3, cp = c & 0x0F;
        else if (c >= 0xC0)
            n = 2, cp = c & 0x1F;
        if (i + n > s.size()) n = 1, cp = '?'; // cut short: show a placeholder, never read past the end
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(unsigned cp, bool bold) const {
    const auto& set = bold ? bold_ : regular_;
    if (set.empty()) return nullptr;
    // Anything outside the baked range, such as a tab or the euro sign U+20AC, is shown as '?',
    // entry 63 - 32 = 31.
    if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
    return &set[cp - kFirst];
}

float GlyphAtlas::width(std::string_view text, float px, bool bold) const {
    float w = 0.f, s = px / kBakeSize;
    for (unsigned cp : decodeUtf8(text))
        if (auto* g = glyph(cp, bold)) w += g->advance * s;
    return w;
}

std::vector<std::string> GlyphAtlas::wrap(std::string_view text, float px, bool bold, float maxWidth) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= an empty text still gives one empty line, and "a\n" gives "a" and an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view para =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string line;
        size_t i = 0;
        while (i <= para.size()) {
            size_t sp = para.find(' ', i);
            std::string_view word =
                para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // A word wider than maxWidth on its own still gets a line and runs over: words are
            // never split, and no empty line is put before it.
            if (maxWidth > 0.f && !line.empty() && width(candidate, px, bold) > maxWidth) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = candidate;
            }
            if (sp == std::string_view::npos) break;
            i = sp + 1;
        }
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

const std::vector<std::string>& GlyphAtlas::wrapCached(const std::string& text, float px, bool bold,
                                                       float maxWidth) const {
    char head[64];
    std::snprintf(head, sizeof head, "%.2f|%d|%.1f|", px, bold ? 1 : 0, maxWidth);
    std::string key = head + text;
    auto it = wrapped_.find(key);
    if (it != wrapped_.end()) return it->second;
    // Counters and timers change every frame: start over rather than grow without end.
    if (wrapped_.size() > 512) wrapped_.clear();
    // The reference holds until a later call empties the map, so callers must not keep it across
    // calls.
    return wrapped_.emplace(std::move(key), wrap(text, px, bold, maxWidth)).first->second;
}

void GlyphAtlas::layout(std::string_view line, float px, bool bold, Vector2 origin,
                        std::vector<GlyphQuad>& out) const {
    float s = px / kBakeSize, x = origin.x;
    const float inv = 1.f / float(kSize);
    for (unsigned cp : decodeUtf8(line)) {
        const Glyph* g = glyph(cp, bold);
        if (!g) continue;
        // A space has no ink: it adds no quad but still moves the pen below.
        if (g->x1 > g->x0) {
            // stb's y offsets grow downwards; the screen's y grows upwards.
            Rect screen(x + g->xoff * s, origin.y - g->yoff2 * s, (g->xoff2 - g->xoff) * s,
                        (g->yoff2 - g->yoff) * s);
            // uv.y is the glyph's top row in the atlas, while screen.y is the quad's bottom edge,
            // so whoever builds the vertices has to flip one of them.
            Rect uv(g->x0 * inv, g->y0 * inv, (g->x1 - g->x0) * inv, (g->y1 - g->y0) * inv);
            out.push_back({screen, uv});
        }
        x += g->advance * s;
    }
}

} // namespace engine::gl
