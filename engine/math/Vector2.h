/*
 * Plane vector arithmetic passed by value, with the helpers that blend, measure and step between
 * points built on its operators.
 */
#pragma once
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.f, y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2&) const = default;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // At or below kEpsilon the length is too small to divide by, so the result is zero and not a
    // unit vector; callers must allow for that.
    Vector2 normalized() const {
        float m = magnitude();
        return m > kEpsilon ? *this / m : zero();
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
inline float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
// t is clamped to 0..1, so the result does not run past either end.
inline Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * clamp01(t); }
// Steps along the unit direction: from (0, 0) toward (3, 4) with maxDelta 2, m is 5 and the result
// is (1.2, 1.6).
inline Vector2 moveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Landing on the target itself prevents overshoot; the zero test guards the division below
    // when maxDelta is negative.
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}

} // namespace engine
