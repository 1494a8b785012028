/*
 * Builds, converts and blends rotations held as unit quaternions, and turns vectors towards each
 * other. The four-float constructor normalizes while raw() stores its values as given, so results
 * that are unit length by construction use raw() and blends go through the constructor. Both
 * rotateTowards() functions measure an angle and hand a share of it to a slerp. Inputs without a
 * direction get a fallback, such as identity or a straight blend, instead of a division by zero.
 */
#include "engine/math/Quaternion.h"

namespace engine {

// Normalizing goes through raw(), which must not use this constructor or the two would recurse.
// All zeros become identity.
Quaternion::Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {
    *this = normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return raw(x / m, y / m, z / m, w / m);
}

// Expects unit quaternions and accepts about 0.16 degrees of difference. q and -q compare unequal
// although they are the same rotation; angle() treats them as equal.
bool Quaternion::operator==(const Quaternion& o) const { return dot(*this, o) > 1.f - 1e-6f; }

Quaternion Quaternion::angleAxis(float deg, Vector3 axis) {
    Vector3 a = axis.normalized();
    if (a == Vector3::zero()) return identity();
    // Quaternions carry half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return raw(a.x * s, a.y * s, a.z * s, std::cos(h));
}

namespace {
// Sine and cosine of half a turn in degrees, as angleAxis takes them; an angle of zero (a car
// that only yaws has two) needs neither call.
struct HalfTurn {
    float s, c;
};
HalfTurn halfTurn(float deg) {
    const float h = deg * kDeg2Rad * 0.5f;
    // Returns h rather than a literal 0, so a negative zero keeps its sign as sin() would.
    if (h == 0.f) return {h, 1.f};
    return {std::sin(h), std::cos(h)};
}
} // namespace

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    // angleAxis about each unit axis, which is its own normal: the zero parts keep their sign.
    const HalfTurn y = halfTurn(yDeg), x = halfTurn(xDeg), z = halfTurn(zDeg);
    // The order y, x, z is the one eulerAngles() takes apart; change both or neither.
    return raw(0.f * y.s, y.s, 0.f * y.s, y.c) * raw(x.s, 0.f * x.s, 0.f * x.s, x.c) *
           raw(0.f * z.s, 0.f * z.s, z.s, z.c);
}

namespace {
// Rotation from an orthonormal basis given as the images of x, y and z.
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it solves directly, so the choice keeps that
    // divisor well away from zero. A half turn about x has diagonal 1, -1, -1 and trace -1; the
    // second branch gets s = 4 and x = 1.
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = Quaternion::raw((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = Quaternion::raw(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = Quaternion::raw((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = Quaternion::raw((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
    }
    return q.normalized();
}
} // namespace

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Looking straight along the up vector: any right will do, keep it stable.
        r = cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
        if (r.sqrMagnitude() < 1e-10f) r = Vector3::right();
    }
    // Needed because up is just a hint and need not be perpendicular to f, which shortens the
    // cross product. The true up is then rebuilt from f and r.
    r.normalize();
    Vector3 u = cross(f, r);
    return fromBasis(r, u, f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = dot(a, b);
    if (d > 1.f - 1e-6f) return identity();
    // For opposite vectors the cross product vanishes and 1 + d is near 0, so a half turn about
    // some perpendicular axis is used. The second try covers a lying along x.
    if (d < -1.f + 1e-6f) {
        Vector3 axis = cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = cross(Vector3::up(), a);
        return angleAxis(180.f, axis);
    }
    Vector3 c = cross(a, b);
    // The cross product and 1 + cos are the half-angle sine and cosine times a common factor,
    // which the constructor divides out. At 90 degrees both parts have length 1 and become 0.707.
    return Quaternion(c.x, c.y, c.z, 1.f + d);
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float r02 = 2.f * (q.x * q.z + q.y * q.w);
    float r12 = 2.f * (q.y * q.z - q.x * q.w);
    float r22 = 1.f - 2.f * (xx + yy);
    float r10 = 2.f * (q.x * q.y + q.z * q.w);
    float r11 = 1.f - 2.f * (xx + zz);
    float r00 = 1.f - 2.f * (yy + zz);
    float r20 = 2.f * (q.x * q.z - q.y * q.w);
    float ex, ey, ez;
    // Rounding can push the value just past 1, where asin() gives NaN.
    float sx = clamp(-r12, -1.f, 1.f);
    ex = std::asin(sx);
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Nose straight up or down: roll and yaw share one axis, give it all to yaw.
        ey = std::atan2(-r20, r00);
        ez = 0.f;
    }
    // Maps -90 to 270, and a hair under 360 to 0.
    auto wrap = [](float rad) {
        float d = repeat(rad * kRad2Deg, 360.f);
        return d >= 360.f - 1e-4f ? 0.f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

float angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q the same rotation; the cap keeps acos() in its domain.
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.f);
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float d = dot(a, b);
    // Negating b keeps its rotation but takes the shorter way: a dot of -0.5 would turn 240
    // degrees, 0.5 turns 120.
    if (d < 0.f) {
        b = Quaternion::raw(-b.x, -b.y, -b.z, -b.w);
        d = -d;
    }
    // Below about 3.6 degrees of rotation sin(th) gets too small to divide by, and a straight
    // blend is close enough.
    if (d > 0.9995f) {
        return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t);
    }
    if (t == 1.f && d >= 0.f) {
        // The whole way (a gun that catches up with its aim this frame): the weights below come
        // out as sin(0) / sin(th) and sin(th) / sin(th), 0 and 1 exactly, whatever th is.
        return Quaternion(a.x * 0.f + b.x, a.y * 0.f + b.y, a.z * 0.f + b.z, a.w * 0.f + b.w);
    }
    float th = std::acos(d);
    float s = std::sin(th);
    // With th at 60 degrees and t = 0.5 both weights are about 0.577. A t outside 0..1 carries on
    // past the ends.
    float wa = std::sin((1.f - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

Quaternion lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = clamp01(t);
    Quaternion b = bIn;
    if (dot(a, b) < 0.f) b = Quaternion::raw(-b.x, -b.y, -b.z, -b.w);
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t);
}

Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float a = angle(from, to);
    // Avoids dividing by zero and lands exactly on the target.
    if (a == 0.f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit turns away from the
    // target.
    return slerpUnclamped(from, to, std::min(1.f, maxDegrees / a));
}

Vector3 slerp(Vector3 a, Vector3 b, float t) {
    t = clamp01(t);
    float ma = a.magnitude(), mb = b.magnitude();
    if (ma < kEpsilon || mb < kEpsilon) return lerp(a, b, t);
    Vector3 na = a / ma, nb = b / mb;
    float d = clamp(dot(na, nb), -1.f, 1.f);
    float th = std::acos(d) * t;
    // The part of nb perpendicular to na; the two span the plane of the swing. It vanishes when
    // the directions are parallel.
    Vector3 rel = nb - na * d;
    if (rel.sqrMagnitude() < 1e-12f) {
        if (d > 0.f) return lerp(a, b, t);
        // Opposite directions: swing through any perpendicular.
        rel = cross(na, std::fabs(na.y) < 0.99f ? Vector3::up() : Vector3::right());
    }
    rel.normalize();
    // Direction and length are blended separately: from (1,0,0) to (0,3,0) at 0.5 the direction is
    // (0.707, 0.707, 0) and the length 2.
    Vector3 dir = na * std::cos(th) + rel * std::sin(th);
    return dir * (ma + (mb - ma) * t);
}

Vector3 rotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude) {
    float mc = current.magnitude(), mt = target.magnitude();
    if (mc < kEpsilon || mt < kEpsilon) return moveTowards(current, target, maxMagnitude);
    float ang = angle(current, target) * kDeg2Rad;
    // An angle of zero leaves nothing to turn, so t is 1 and just the length can change.
    float t = ang > 0.f ? std::min(1.f, maxRadians / ang) : 1.f;
    Vector3 dir = slerp(current / mc, target / mt, t).normalized();
    return dir * moveTowards(mc, mt, maxMagnitude);
}

} // namespace engine
