/*
 * Paints the two speedometer pictures pixel by pixel into a byte buffer and hands that buffer to a
 * texture. Both go through Canvas, which takes coordinates from the top left, clips them and
 * blends each colour over what is already there. Later strokes therefore cover earlier ones, and
 * the dial relies on this: face and rim first, then ticks, then the hub.
 */
#include "content/art/Dials.h"

#include "engine/math/Math.h"

#include <cmath>

namespace content::art {
namespace {
// Four bytes per pixel, red, green, blue and alpha, all zero at the start, so a pixel that is
// never painted stays fully transparent.
struct Canvas {
    int w, h;
    std::vector<uint8_t> px;
    Canvas(int w, int h) : w(w), h(h), px(size_t(w * h * 4), 0) {}
    // y counted from the top, as the picture is seen; rows are stored from the bottom.
    void put(int x, int y, engine::Color c) {
        // Pixels outside are dropped, so callers need not clip ticks or the hub on a small dial.
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        // Flips the row: with h = 4, y = 0 lands in stored row 3.
        auto* p = &px[size_t(((h - 1 - y) * w + x) * 4)];
        // An opaque colour has keep 0 and replaces the pixel completely.
        const float a = c.a, keep = 1.f - a;
        p[0] = uint8_t(std::min(255.f, c.r * 255.f * a + float(p[0]) * keep));
        p[1] = uint8_t(std::min(255.f, c.g * 255.f * a + float(p[1]) * keep));
        p[2] = uint8_t(std::min(255.f, c.b * 255.f * a + float(p[2]) * keep));
        p[3] = uint8_t(std::min(255.f, a * 255.f + float(p[3]) * keep));
    }
};
constexpr float kStartDeg = -130.f, kEndDeg = 130.f; // the needle's sweep, 0 pointing up
constexpr int kTicks = 13;
} // namespace

engine::TexturePtr speedoDial(int size) {
    Canvas c(size, size);
    const float r = float(size) * 0.5f, cx = r, cy = r;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy,
                        d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            // Clockwise from up, as the needle turns.
            const float deg = std::atan2(dx, -dy) * engine::kRad2Deg;
            // The angle is 0 at the top, 90 at the right and -90 at the left. With size 200 the
            // rim covers distances 96 to 100 and the red band 86 to 92, between 85 and 130
            // degrees.
            if (d > r - 4.f) {
                c.put(x, y, {0.75f, 0.78f, 0.82f, 1.f}); // the rim
            } else if (d > r - 14.f && d < r - 8.f && deg > 85.f && deg < kEndDeg) {
                c.put(x, y, {0.9f, 0.15f, 0.1f, 1.f}); // the red zone
            } else {
                c.put(x, y, {0.08f, 0.09f, 0.11f, 0.85f});
            }
        }
    for (int i = 0; i < kTicks; ++i) {
        // Thirteen ticks leave twelve gaps of 260 / 12 = 21.7 degrees, so tick 0 is at -130, tick
        // 6 points straight up and tick 12 is at 130. Even ticks are the long ones.
        const float deg = kStartDeg + (kEndDeg - kStartDeg) * float(i) / float(kTicks - 1);
        const float a = deg * engine::kDeg2Rad, len = i % 2 ? 8.f : 16.f;
        // Half-pixel steps leave no holes along a slanted tick, and k shifts across it to make it
        // about three pixels wide.
        for (float t = r - 8.f - len; t < r - 8.f; t += 0.5f)
            for (int k = -1; k <= 1; ++k)
                c.put(int(cx + std::sin(a) * t + float(k) * std::cos(a)),
                      int(cy - std::cos(a) * t + float(k) * std::sin(a)), {0.95f, 0.95f, 0.95f, 1.f});
    }
    // The hub.
    for (int y = -6; y <= 6; ++y)
        for (int x = -6; x <= 6; ++x)
            if (x * x + y * y <= 36) c.put(int(cx) + x, int(cy) + y, {0.6f, 0.62f, 0.66f, 1.f});
    return std::make_shared<engine::Texture2D>(engine::Texture2D{"SpeedoDial", size, size, std::move(c.px)});
}

engine::TexturePtr speedoNeedle(int length, int width) {
    Canvas c(length, width);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < length; ++x) {
            // Tapers toward its tip.
            const float half = float(width) * 0.5f * (1.f - 0.7f * float(x) / float(length));
            // With width 10 the half width is 5 at the pivot and shrinks to about 1.5 at the tip,
            // evenly about the middle row.
            if (std::abs(float(y) + 0.5f - float(width) * 0.5f) <= half) c.put(x, y, {1.f, 0.3f, 0.1f, 1.f});
        }
    return std::make_shared<engine::Texture2D>(
        engine::Texture2D{"SpeedoNeedle", length, width, std::move(c.px)});
}

} // namespace content::art
