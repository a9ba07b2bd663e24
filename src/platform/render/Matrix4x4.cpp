/*
 * Builds and combines transforms for column vectors, so in a product the right-hand matrix acts
 * first. The builders start from the identity and set just the entries that differ. Points go
 * through Multiply(), which supplies w = 1, and the two point methods differ in whether they
 * divide by the resulting w.
 */
#include "platform/render/Matrix4x4.h"

#include <cmath>

#include "platform/math/Mathf.h"

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
  Matrix4x4 r;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  // Columns are the images of the axes, so the matrix agrees with Quaternion * Vector3 whatever its form.
  const Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
  Matrix4x4 r;
  r(0, 0) = x.x; r(1, 0) = x.y; r(2, 0) = x.z;
  r(0, 1) = y.x; r(1, 1) = y.y; r(2, 1) = y.z;
  r(0, 2) = z.x; r(1, 2) = z.y; r(2, 2) = z.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
  Matrix4x4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the columns of the rotation equals Rotate * Scale without a matrix product; the
  // translation then fills the last column unscaled.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float nearPlane, float farPlane) {
  // Half the angle gives the scale: 90 degrees gives tan(45) = 1, so f = 1 and a point as high as
  // it is deep lands on the top edge.
  const float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // z forward: clip w is the depth itself, and near..far maps to -1..1.
  r(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  // With near 1 and far 3 the row is 2z - 3: depth 1 gives -1 / 1 = -1 and depth 3 gives 3 / 3 =
  // 1. Near and far must differ.
  r(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  r(3, 2) = 1;
  r(3, 3) = 0;
  return r;
}

Matrix4x4 Matrix4x4::Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
  Matrix4x4 r;
  r(0, 0) = 1.0f / halfWidth;
  r(1, 1) = 1.0f / halfHeight;
  r(2, 2) = 2.0f / (farPlane - nearPlane);
  // With near 1 and far 3 this is z - 2, so 1 maps to -1 and 3 to 1. w stays 1, so size doesn't
  // depend on depth.
  r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Matrix4x4 Matrix4x4::ScreenPixels(float width, float height) {
  Matrix4x4 r;
  // For a width of 800, x = 0 maps to -1, 400 to 0 and 800 to 1.
  r(0, 0) = 2.0f / width;
  r(1, 1) = 2.0f / height;
  r(2, 2) = -1;
  r(0, 3) = -1;
  r(1, 3) = -1;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  // Collected in a separate matrix, so an operand may also be the target of the assignment.
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
      r(row, col) = s;
    }
  }
  return r;
}

void Matrix4x4::Multiply(const Vector3& p, float out[4]) const {
  for (int row = 0; row < 4; ++row) {
    out[row] = (*this)(row, 0) * p.x + (*this)(row, 1) * p.y + (*this)(row, 2) * p.z + (*this)(row, 3);
  }
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  float v[4];
  Multiply(p, v);
  // A point with w = 0 has no finite image; its x, y and z are returned undivided.
  const float w = v[3] != 0 ? v[3] : 1.0f;
  return {v[0] / w, v[1] / w, v[2] / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  float v[4];
  Multiply(p, v);
  return {v[0], v[1], v[2]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // Leaves out the translation column, since a direction doesn't move with the origin.
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  }
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan with partial pivoting; a singular matrix gives the identity.
  double a[4][8];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = (*this)(r, c);
      // The right half starts as the identity and receives the same row operations as the left;
      // once the left is the identity, the right holds the inverse.
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r) {
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    }
    // Tests the pivot, not the determinant: a uniform scale of 0.00001 has a determinant of 1e-15
    // but still inverts.
    if (std::fabs(a[pivot][c]) < 1e-12) return {};
    if (pivot != c) {
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    }
    const double inv = 1.0 / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      // Copied first because the loop below overwrites a[r][c].
      const double f = a[r][c];
      if (f == 0) continue;
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out(r, c) = static_cast<float>(a[r][c + 4]);
  }
  return out;
}
