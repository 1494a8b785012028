#pragma once
// World vectors: y up, z forward along the road, x right.
#include "engine/math/Mathf.h"

namespace engine {

struct Vector3 {
    float x = 0.f, y = 0.f, z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero for a vector too short to have a direction.
    Vector3 normalized() const {
        float m = magnitude();
        return m > kEpsilon ? *this / m : zero();
    }
    void normalize() { *this = normalized(); }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

inline float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vector3 normalize(Vector3 v) { return v.normalized(); }
inline float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
inline Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * clamp01(t); }
inline Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}
inline Vector3 project(Vector3 v, Vector3 onNormal) {
    float s = dot(onNormal, onNormal);
    return s < kEpsilon * kEpsilon ? Vector3::zero() : onNormal * (dot(v, onNormal) / s);
}
inline Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) { return v - project(v, planeNormal); }
inline Vector3 reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.f * dot(normal, dir)); }
inline Vector3 clampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength && m > 0.f ? v * (maxLength / m) : v;
}
inline Vector3 min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
inline Vector3 max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
// The cosine of the angle between two directions, as angle() works it out; 1 for a direction too
// short to have one.
inline float angleCosine(Vector3 from, Vector3 to) {
    float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (d < 1e-15f) return 1.f;
    return clamp(dot(from, to) / d, -1.f, 1.f);
}
// Unsigned angle in degrees between two directions.
inline float angle(Vector3 from, Vector3 to) { return std::acos(angleCosine(from, to)) * kRad2Deg; }

// A fixed angle that directions are tested against, many times a frame (a gun's arc, an eye's
// cone): the verdict is always the one comparing angle() with it gives, but the arc cosine is
// only worked out for directions within a hair of the limit; elsewhere the cosine tells.
class AngleLimit {
public:
    explicit AngleLimit(float degrees = 0.f) : degrees_(degrees) {
        // Clear of 0 and 180, where the cosine turns back and cannot tell the sides apart.
        quick_ = degrees > 1.f && degrees < 179.f;
        if (!quick_) return;
        constexpr double kToRadians = 3.14159265358979323846 / 180.0;
        cosBelow_ = std::cos((double(degrees) - kHair) * kToRadians);
        cosAbove_ = std::cos((double(degrees) + kHair) * kToRadians);
    }
    float degrees() const { return degrees_; }
    // angle(from, to) > degrees()
    bool exceededBy(Vector3 from, Vector3 to) const {
        const float c = angleCosine(from, to);
        if (quick_ && c >= cosBelow_) return false;
        if (quick_ && c <= cosAbove_) return true;
        return std::acos(c) * kRad2Deg > degrees_;
    }
    // angle(from, to) >= degrees()
    bool reachedBy(Vector3 from, Vector3 to) const {
        const float c = angleCosine(from, to);
        if (quick_ && c >= cosBelow_) return false;
        if (quick_ && c <= cosAbove_) return true;
        return std::acos(c) * kRad2Deg >= degrees_;
    }

private:
    // Far wider than the rounding of acos and of the turn into degrees (about 1e-4 of a degree).
    static constexpr double kHair = 0.01;
    float degrees_;
    bool quick_ = false;
    double cosBelow_ = 1.0, cosAbove_ = -1.0;
};
// Angle from `from` to `to` seen about `axis`, negative when turning the other way.
inline float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = angle(from, to);
    return dot(axis, cross(from, to)) < 0.f ? -a : a;
}
// Spherical blend of directions: the direction turns evenly, the length blends linearly.
Vector3 slerp(Vector3 a, Vector3 b, float t);

} // namespace engine
