#pragma once
// Rotations. Euler angles are in degrees and apply about z, then x, then y, so that yaw turns the
// car on the road, pitch tips its nose and roll banks it.
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    constexpr Quaternion() = default;
    // Raw components are normalised, so (0, 180, 0, 0) is a half turn about y.
    Quaternion(float x_, float y_, float z_, float w_);
    // Components taken as they are, for results that are unit length already.
    static constexpr Quaternion raw(float x, float y, float z, float w) {
        Quaternion q;
        q.x = x, q.y = y, q.z = z, q.w = w;
        return q;
    }

    static constexpr Quaternion identity() { return {}; }
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(Vector3 deg) { return euler(deg.x, deg.y, deg.z); }
    static Quaternion angleAxis(float deg, Vector3 axis);
    // Rotation whose forward is `forward` and whose up leans toward `up`.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion fromToRotation(Vector3 from, Vector3 to);

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion inverse() const { return raw(-x, -y, -z, w); }
    Quaternion normalized() const;

    Quaternion operator*(const Quaternion& o) const {
        return raw(w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                   w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z);
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    Vector3 operator*(Vector3 v) const {
        Vector3 q{x, y, z};
        Vector3 t = cross(q, v) * 2.f;
        return v + t * w + cross(q, t);
    }
    bool operator==(const Quaternion& o) const;
};

inline float dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Angle in degrees between two rotations.
float angle(const Quaternion& a, const Quaternion& b);
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear blend: cheaper than slerp, same end points.
Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Turns a direction toward another by at most maxRadians, changing its length by at most maxMagnitude.
Vector3 rotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude);

} // namespace engine
