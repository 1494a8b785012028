/*
 * Holds a colour as four floats and does its arithmetic channel by channel, alpha included. No
 * operator clamps, so sums may pass 1 and differences may go below 0.
 */
#pragma once
#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    // The default is opaque black, not clear.
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0..255 channels, as designers pick colours.
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        // Dividing by a float avoids integer division: 128 becomes about 0.502. Values outside
        // 0..255 are not clamped.
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Halving white gives alpha 0.5 as well; to darken alone, restore alpha afterwards.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// Limits t to 0..1, so the result stays between the two colours.
inline Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace engine
