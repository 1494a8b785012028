/*
 * Keeps one corner and a size and works out the far edges on demand, so changing x or y moves the
 * whole rectangle.
 */
#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    // Minimum edges are inside and maximum edges outside: with x 0 and width 10, p.x 0 passes and
    // 10 fails, so side-by-side rectangles never both claim a point.
    constexpr bool contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Strict compares, so rectangles that only share an edge do not overlap.
    constexpr bool overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
