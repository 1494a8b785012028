#pragma once
// Scalar helpers, degrees at the API.
#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.f, 1.f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.f : clamp01((v - a) / (b - a)); }
// Wraps t into [0, length).
inline float repeat(float t, float length) {
    if (length == 0.f) return 0.f;
    float r = t - std::floor(t / length) * length;
    // A hair below zero rounds up to length itself, which is the same place as 0.
    return r >= length || r < 0.f ? 0.f : r;
}
inline float pingPong(float t, float length) {
    t = repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
// Hermite blend between from and to as t runs 0..1.
inline float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
inline float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.f);
}
inline float sign(float v) { return v >= 0.f ? 1.f : -1.f; }

} // namespace engine
