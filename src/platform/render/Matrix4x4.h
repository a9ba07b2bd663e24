#pragma once
// A 4x4 float matrix for drawing: column-major (as OpenGL takes it), acting on column vectors.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 Translate(const Vector3& t);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& s);
  /// Translation, then rotation, then scale, applied right to left (scale first) like a transform.
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);
  /// A view looking along +z (left-handed) into OpenGL's clip space; `fovY` in degrees.
  static Matrix4x4 Perspective(float fovY, float aspect, float nearPlane, float farPlane);
  /// The box [-halfWidth, halfWidth] x [-halfHeight, halfHeight] x [near, far] (z forward) into clip space.
  static Matrix4x4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);
  /// Pixels with the origin at the bottom-left into clip space.
  static Matrix4x4 ScreenPixels(float width, float height);

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  /// Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(const Vector3& p) const;
  /// Affine transform of a point (ignores the bottom row).
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  Vector3 MultiplyVector(const Vector3& v) const;
  /// x, y, z and w of the product with (p, 1).
  void Multiply(const Vector3& p, float out[4]) const;
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  const float* data() const { return m; }
};
