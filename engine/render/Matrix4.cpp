/*
 * Builds the transforms that take a point from object space through the world and camera to clip
 * space, and applies, combines and inverts them. Vectors are columns, so in a product the
 * right-hand matrix acts first: projection * view * model. Every builder starts from the identity
 * that a default Matrix4 holds and writes just the cells that may differ, so changing that default
 * would break them all.
 */
#include "engine/render/Matrix4.h"

#include <cmath>

namespace engine {

Matrix4 Matrix4::translation(Vector3 t) {
    Matrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::scale(Vector3 s) {
    Matrix4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::rotation(Quaternion q) {
    Matrix4 r;
    // Each column is where the rotation sends one axis, which is all a rotation matrix is.
    Vector3 cx = q * Vector3::right(), cy = q * Vector3::up(), cz = q * Vector3::forward();
    r.at(0, 0) = cx.x, r.at(1, 0) = cx.y, r.at(2, 0) = cx.z;
    r.at(0, 1) = cy.x, r.at(1, 1) = cy.y, r.at(2, 1) = cy.z;
    r.at(0, 2) = cz.x, r.at(1, 2) = cz.y, r.at(2, 2) = cz.z;
    return r;
}

Matrix4 Matrix4::trs(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r = rotation(q);
    // Scaling the columns equals rotation * scale, so a point is scaled, then rotated, then moved,
    // without two full matrix products.
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::perspective(float fovDeg, float aspect, float n, float f) {
    Matrix4 r;
    float t = 1.f / std::tan(fovDeg * kDeg2Rad * 0.5f);
    // An aspect of zero or less, as from a window with no height, counts as 1 to avoid a bad
    // division.
    r.at(0, 0) = t / (aspect > 0.f ? aspect : 1.f);
    r.at(1, 1) = t;
    // With the divide by w, depth n maps to -1 and f to 1. For n = 1 and f = 3 the two cells are 2
    // and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. The planes must differ.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2.f * f * n / (f - n);
    // Puts the view-space z into w, so the later divide shrinks things with distance; the
    // identity's 1 in the corner has to go.
    r.at(3, 2) = 1.f;
    r.at(3, 3) = 0.f;
    return r;
}

Matrix4 Matrix4::orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4 r;
    // Each axis is scaled and shifted so its range becomes -1 to 1: l = 0 and rt = 10 give 0.2 and
    // -1, so x = 10 lands on 1. Opposite limits must differ, and w stays 1.
    r.at(0, 0) = 2.f / (rt - l);
    r.at(1, 1) = 2.f / (t - b);
    r.at(2, 2) = 2.f / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Matrix4 Matrix4::view(Vector3 position, Quaternion rotation) {
    // Inverse of a rigid transform: transpose the rotation, rotate the negated position.
    Matrix4 r = Matrix4::rotation(rotation).transposed();
    // The translation is still zero here, and the position must be turned into camera axes. An
    // unrotated camera at z = -5 gets t.z = 5, which puts the world origin 5 in front of it.
    Vector3 t = r.multiplyVector(-position);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int rw = 0; rw < 4; ++rw) {
            float s = 0.f;
            for (int k = 0; k < 4; ++k)
                s += at(rw, k) * o.at(k, c);
            r.at(rw, c) = s;
        }
    return r;
}

Vector4 Matrix4::operator*(Vector4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4::multiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.f};
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

// Skips the divide, so it suits matrices whose last row is 0, 0, 0, 1 and not a perspective
// projection.
Vector3 Matrix4::multiplyPoint3x4(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.f};
    return {r.x, r.y, r.z};
}

Vector3 Matrix4::multiplyVector(Vector3 v) const {
    // A w of 0 cancels the translation column, so directions turn and scale but do not move.
    Vector4 r = *this * Vector4{v.x, v.y, v.z, 0.f};
    return {r.x, r.y, r.z};
}

Matrix4 Matrix4::transposed() const {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.at(i, j) = at(j, i);
    return r;
}

Matrix4 Matrix4::inverse() const {
    // Cofactor expansion; a singular matrix gives the identity rather than infinities.
    const float* a = m;
    // Collects the cofactors already transposed, in the same column-major order as m, so dividing
    // by the determinant is all that remains.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of the matrix times the first row of the adjugate gives the determinant,
    // reusing the cofactors above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 r;
    if (std::fabs(det) < 1e-20f) return r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

} // namespace engine
