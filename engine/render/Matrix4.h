#pragma once
// A 4x4 matrix, column-major as GL takes it. The world is left-handed (x right, y up, z forward)
// and the camera looks along its own +z, so the projection maps +z into the depth range.
#include "engine/math/Math.h"

namespace engine {

struct Vector4 {
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
};

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4 translation(Vector3 t);
    static Matrix4 scale(Vector3 s);
    static Matrix4 rotation(Quaternion q);
    static Matrix4 trs(Vector3 t, Quaternion q, Vector3 s);
    // Perspective with a vertical field of view in degrees.
    static Matrix4 perspective(float fovDeg, float aspect, float nearZ, float farZ);
    static Matrix4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    // The view matrix of a camera at `position` with `rotation` (no scale).
    static Matrix4 view(Vector3 position, Quaternion rotation);

    Matrix4 operator*(const Matrix4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 multiplyPoint(Vector3 p) const; // with the perspective divide
    Vector3 multiplyPoint3x4(Vector3 p) const;
    Vector3 multiplyVector(Vector3 v) const;
    Matrix4 inverse() const;
    Matrix4 transposed() const;
};

} // namespace engine
