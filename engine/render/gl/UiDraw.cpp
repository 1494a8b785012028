/*
 * Walks the UI's draw list, turns each image or text into shapes in frame pixels and hands them to
 * the batch, then adds the GUI commands on top. Rects are multiplied by sx and sy on the way, and
 * each element's turn is set on the batch before its shapes. drawUi() has to run between the
 * batch's begin() and end(), with the GL context current, because pictures are uploaded when first
 * met. Radial images get their outline from radialFillRim(), which walks the edge of the rect.
 */
#include "engine/render/gl/UiDraw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

struct Ctx {
    UiBatch& batch;
    const GlyphAtlas& atlas;
    GLuint atlasTex;
    float sx, sy;
    PictureCache* textures;
};

Rect scaled(Rect r, const Ctx& c) { return {r.x * c.sx, r.y * c.sy, r.width * c.sx, r.height * c.sy}; }

// A turn in screen pixels as the same turn in the frame's pixels.
GuiMatrix scaled(const GuiMatrix& m, const Ctx& c) {
    // The same as scaling down, turning and scaling up again. With sx 2 and sy 1, b halves while c
    // and tx double; with equal scales only the shift changes.
    return {m.a, m.b * c.sy / c.sx, m.c * c.sx / c.sy, m.d, m.tx * c.sx, m.ty * c.sy};
}

// Where a ray from `c` at `deg` (0 = +x, counter-clockwise) leaves the rect.
Vector2 rimPoint(Rect r, Vector2 c, float deg) {
    float a = deg * kDeg2Rad;
    Vector2 d(std::cos(a), std::sin(a));
    // The nearest side hit wins. A direction almost parallel to a side skips it, as the division
    // would blow up: the cosine of 90 degrees comes out as a tiny number, not zero. From the
    // middle of a 100 by 100 rect, 0 degrees gives t = 50. With no usable hit the point stays at
    // `c`.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e29f || t < 0.f) t = 0.f;
    return c + d * t;
}

void drawText(const Ctx& c, const Text& t, Rect r, float scale) {
    if (!c.atlas.loaded() || t.text.empty()) return;
    float px = float(t.fontSize) * scale;
    if (px < 1.f) return;
    bool bold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldAndItalic;
    const auto& lines = c.atlas.wrapCached(t.text, px, bold, r.width);
    float lh = c.atlas.lineHeight(px), asc = c.atlas.ascent(px);
    float total = lh * float(lines.size());
    int a = int(t.alignment);
    // Relies on the order of the alignment values: 5 is row 1, column 2, the middle right.
    int row = a / 3, col = a % 3; // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
    // The top of the whole block of lines. Centred, 40 pixels of text in a rect from 0 to 100
    // start at 70 and end at 30; text taller than the rect spills over both ends evenly.
    float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
    Color color = t.displayColor();
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = c.atlas.width(lines[i], px, bold);
        float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
        float baseline = top - asc - lh * float(i);
        // Whole pixels keep the glyphs sharp, as a fraction would smear them over neighbouring
        // pixels.
        c.batch.text(c.atlas, c.atlasTex, lines[i], px, bold, {std::round(x), std::round(baseline)}, color);
    }
}

GLuint pictureTexture(const Ctx& c, const TexturePtr& t) {
    if (!t) return 0;
    auto& e = (*c.textures)[t.get()];
    // The key is a bare address, which a new texture may get after the old one is gone. The weak
    // pointer tells them apart: once the old one has died it no longer matches, and the new pixels
    // go into the same GL name.
    if (e.second && e.first.lock() == t) return e.second;
    if (!e.second) glGenTextures(1, &e.second);
    e.first = t;
    glBindTexture(GL_TEXTURE_2D, e.second);
    const uint8_t white[4] = {255, 255, 255, 255};
    // GL reads width * height * 4 bytes, so a picture with fewer is replaced by one white pixel
    // rather than read past its end.
    bool has = t->width > 0 && t->height > 0 && t->rgba.size() >= size_t(t->width) * size_t(t->height) * 4;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, has ? t->width : 1, has ? t->height : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, has ? t->rgba.data() : white);
    // The default filter expects mipmaps, and with only one level uploaded the texture would count
    // as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e.second;
}

void drawImage(const Ctx& c, const Image& img, Rect r, float scale, int screenW, int screenH) {
    Color color = img.displayColor();
    if (color.a <= 0.f) return;
    GLuint tex = pictureTexture(c, img.sprite);
    UiBatch::Mode mode = tex ? UiBatch::Mode::Picture : UiBatch::Mode::Plain;
    if (tex && img.preserveAspect && img.sprite->width > 0 && img.sprite->height > 0) {
        float ar = float(img.sprite->width) / float(img.sprite->height);
        // Fits the picture inside the rect and centres it: a 200 by 100 picture in a 300 by 100
        // rect becomes 200 wide and moves 50 to the right.
        if (r.width / r.height > ar) {
            float w = r.height * ar;
            r = Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
        } else {
            float h = r.width / ar;
            r = Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
        }
    }
    // Plain panels and buttons get rounded corners; a panel filling the screen stays square.
    bool fullScreen = r.width >= float(screenW) * 0.98f && r.height >= float(screenH) * 0.98f;
    // At scale 1 a 100 by 30 button gets 7.5, a quarter of its height, and a 200 by 100 panel gets
    // the full 10.
    float radius = tex || fullScreen ? 0.f : std::min(10.f * scale, 0.25f * std::min(r.width, r.height));
    if (img.type != ImageType::Filled) {
        c.batch.rect(r, color, radius, mode, tex);
        return;
    }
    float f = img.fillAmount();
    if (f <= 0.f) return;
    switch (img.fillMethod) {
    case FillMethod::Horizontal: {
        bool fromRight = img.fillOrigin == 1;
        // The picture is cut, not squeezed: a quarter filled from the right takes the last quarter
        // of the rect and reads u from 0.75 to 1.
        Rect part(fromRight ? r.xMax() - r.width * f : r.x, r.y, r.width * f, r.height);
        Rect uv(fromRight ? 1.f - f : 0.f, 0.f, f, 1.f);
        c.batch.rect(part, color, radius, mode, tex, uv);
        return;
    }
    case FillMethod::Vertical: {
        bool fromTop = img.fillOrigin == 1;
        Rect part(r.x, fromTop ? r.yMax() - r.height * f : r.y, r.width, r.height * f);
        Rect uv(0.f, fromTop ? 1.f - f : 0.f, 1.f, f);
        c.batch.rect(part, color, radius, mode, tex, uv);
        return;
    }
    default:
        break;
    }
    // Radial fills: a clock hand sweeping from the origin side, clockwise unless told otherwise.
    Vector2 centre = r.center();
    float start = 0.f, sweep = 360.f;
    // Keeps the index within the four entries of the tables below, whose order differs: origin 1
    // is the right side for a full circle, but the left side for a half circle and the top left
    // corner for a quarter.
    int o = img.fillOrigin & 3;
    if (img.fillMethod == FillMethod::Radial360) {
        const float starts[4] = {270.f, 0.f, 90.f, 180.f}; // bottom, right, top, left
        start = starts[o];
    } else if (img.fillMethod == FillMethod::Radial180) {
        sweep = 180.f;
        const Vector2 centres[4] = {
            {r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        const float starts[4] = {180.f, 90.f, 0.f, 270.f};
        centre = centres[o];
        start = starts[o];
    } else {
        sweep = 90.f;
        const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        const float starts[4] = {90.f, 0.f, 270.f, 180.f};
        centre = corners[o];
        start = starts[o];
    }
    // Angles grow counter-clockwise, so clockwise is negative. A full circle from the bottom, a
    // quarter filled, goes from 270 to 180 degrees, bottom to left.
    float s = sweep * f * (img.fillClockwise ? -1.f : 1.f);
    // Partial sweeps start clockwise from the far side, counter-clockwise from the near side.
    if (img.fillMethod != FillMethod::Radial360 && !img.fillClockwise) start -= sweep;
    c.batch.fan(centre, radialFillRim(r, centre, start, s), color, r, mode, tex);
}

void drawGuiCommands(const Ctx& c, int screenH) {
    for (const auto& cmd : GUI::commands()) {
        // GUI space: pixels from the top-left, y down.
        auto toScreen = [&](Vector2 p) {
            // The command's matrix works in GUI space, so it comes before the flip: on a screen
            // 600 high, y 20 becomes 580, then scales.
            Vector2 q = cmd.matrix.apply(p);
            return Vector2(q.x * c.sx, (float(screenH) - q.y) * c.sy);
        };
        Rect r = cmd.rect;
        if (cmd.kind == GuiCommand::Kind::Texture) {
            // The larger y is the lower edge in GUI space, so it goes first to match the
            // bottom-left start that quad() expects.
            Vector2 corners[4] = {toScreen({r.x, r.yMax()}), toScreen({r.xMax(), r.yMax()}),
                                  toScreen({r.xMax(), r.y}), toScreen({r.x, r.y})};
            GLuint tex = pictureTexture(c, cmd.texture);
            c.batch.quad(corners, cmd.color, tex ? UiBatch::Mode::Picture : UiBatch::Mode::Plain, tex);
        } else if (c.atlas.loaded()) {
            float px = float(cmd.fontSize) * c.sy;
            Vector2 o = toScreen({r.x, r.y});
            // The rect's corner is the top of the line, while the batch wants the baseline, one
            // ascent lower.
            c.batch.text(c.atlas, c.atlasTex, cmd.text, px, false, {o.x, o.y - c.atlas.ascent(px)},
                         cmd.color);
        }
    }
}

} // namespace

std::vector<Vector2> radialFillRim(Rect r, Vector2 centre, float startDeg, float sweepDeg) {
    std::vector<float> angles{startDeg};
    // The rect's corners inside the sweep keep the outline exact between straight edges.
    float lo = std::min(startDeg, startDeg + sweepDeg), hi = std::max(startDeg, startDeg + sweepDeg);
    const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    std::vector<float> inner;
    for (auto k : corners) {
        Vector2 d = k - centre;
        // A quarter fill is centred on a corner, and that corner has no direction from itself.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * kRad2Deg;
        // atan2 gives -180 to 180, but a sweep may lie outside that. Sweeping from 270 to 180, the
        // bottom left corner of a square at -135 is found as 225. The strict test keeps out
        // corners that are already an end of the sweep.
        for (float turn = -720.f; turn <= 720.f; turn += 360.f)
            if (a + turn > lo && a + turn < hi) inner.push_back(a + turn);
    }
    std::sort(inner.begin(), inner.end());
    // The points must follow the sweep, or the fan would fold over itself.
    if (sweepDeg < 0) std::reverse(inner.begin(), inner.end());
    angles.insert(angles.end(), inner.begin(), inner.end());
    angles.push_back(startDeg + sweepDeg);
    std::vector<Vector2> rim;
    for (float a : angles)
        rim.push_back(rimPoint(r, centre, a));
    return rim;
}

void drawUi(World& world, UiBatch& batch, const GlyphAtlas& atlas, GLuint atlasTexture,
            PictureCache& pictures, float sx, float sy) {
    Ctx c{batch, atlas, atlasTexture, sx, sy, &pictures};
    int screenW = int(float(Screen::width()) * sx), screenH = int(float(Screen::height()) * sy);
    for (Graphic* g : world.system<UiSystem>().drawList()) {
        Rect r = scaled(g->screenRect(), c);
        // Also keeps the aspect ratio in drawImage() from dividing by zero.
        if (r.width <= 0.f || r.height <= 0.f) continue;
        // A held button sinks a little under the finger, besides taking its pressed tint.
        for (const auto& comp : g->gameObject().components())
            if (auto* sel = dynamic_cast<const Selectable*>(comp.get()); sel && sel->isPressed()) {
                float dx = r.width * 0.03f, dy = r.height * 0.03f;
                r = Rect(r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy);
                break;
            }
        Canvas* cv = g->canvas();
        const auto* rt = g->gameObject().getComponent<RectTransform>();
        // Text and corners grow and shrink with the element's scale and its parents', as its rect does.
        float scale = (cv ? cv->scaleFactor() : 1.f) * sy * (rt ? rt->uiScale().y : 1.f);
        // Set for every element, so one's turn never leaks into the next.
        batch.setTurn(rt ? scaled(rt->screenTurn(), c) : GuiMatrix{});
        if (auto* img = dynamic_cast<const Image*>(g))
            drawImage(c, *img, r, scale, screenW, screenH);
        else if (auto* t = dynamic_cast<const Text*>(g))
            drawText(c, *t, r, scale);
    }
    // GUI commands apply their own matrices to their points, so the batch must not turn them
    // again.
    batch.setTurn({});
    drawGuiCommands(c, Screen::height());
}

} // namespace engine::gl
