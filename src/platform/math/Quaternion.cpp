/*
 * Builds, reads and blends rotations held as quaternions. Euler and AngleAxis work from half
 * angles, while LookRotation goes through a set of axes that FromBasis converts. Blending treats q
 * and -q as the same rotation and takes the shorter way. The formulas for rotating a vector and
 * reading Euler angles expect unit length, which the builders and blends restore by normalizing
 * where rounding or weighting would disturb it.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace {
double NormalizeDegrees(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  if (a >= 360.0) a -= 360.0;
  return a;
}

// Expects perpendicular unit axes. Each branch first solves for a component that is large for that
// matrix, because s is four times that component and divides the others; a fixed choice could
// divide by zero. A half turn about y has diagonal -1, 1, -1, so the third branch runs with s = 4
// and qy = 1.
Quaternion FromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) {
  // Columns are the rotated axes.
  const double m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
  const double m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
  const double m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
  const double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  if (trace > 0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw))
      .normalized();
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  double sx, cx, sy, cy, sz, cz;
  // Quaternions hold half angles. Euler(0, 180, 0) therefore asks for 90 degrees and gets exactly
  // (0, 1, 0, 0).
  Mathf::SinCosDegrees(xDeg * 0.5, sx, cx);
  Mathf::SinCosDegrees(yDeg * 0.5, sy, cy);
  Mathf::SinCosDegrees(zDeg * 0.5, sz, cz);
  // q = qy * qx * qz
  const double w = cy * cx * cz + sy * sx * sz;
  const double x = cy * sx * cz + sy * cx * sz;
  const double y = sy * cx * cz - cy * sx * sz;
  const double z = cy * cx * sz - sy * sx * cz;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.normalized();
  // An axis too short to normalize has no direction, so the result is no rotation.
  if (n.sqrMagnitude() == 0.0f) return identity();
  double s, c;
  Mathf::SinCosDegrees(degrees * 0.5, s, c);
  return {static_cast<float>(n.x * s), static_cast<float>(n.y * s), static_cast<float>(n.z * s),
          static_cast<float>(c)};
}

Vector3 Quaternion::eulerAngles() const {
  const double qx = x, qy = y, qz = z, qw = w;
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // Rounding can push the value just past 1, where asin would give NaN.
  const double sinX = std::fmax(-1.0, std::fmin(1.0, -m12));
  const double toDeg = 180.0 / 3.14159265358979323846;
  double ex, ey, ez;
  ex = std::asin(sinX) * toDeg;
  if (std::fabs(sinX) < 0.9999999) {
    ey = std::atan2(m02, m22) * toDeg;
    ez = std::atan2(m10, m11) * toDeg;
  } else {
    // Looking straight up or down: put the whole turn into y.
    ey = std::atan2(-m20, m00) * toDeg;
    // Here y and z turn about the same line and only their combination can be recovered: facing
    // straight down, y 50 with z 20 reads back as about y 30, z 0.
    ez = 0;
  }
  return {static_cast<float>(NormalizeDegrees(ex)), static_cast<float>(NormalizeDegrees(ey)),
          static_cast<float>(NormalizeDegrees(ez))};
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  // Avoids dividing by a length of almost zero.
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w (q × v) + 2 q × (q × v)
  const Vector3 q(x, y, z);
  // Both remaining terms share this doubled cross product. For a quarter turn about y, forward
  // gives t = (1.414, 0, 0), and the sum comes to (1, 0, 0), which is right.
  const Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  // The operand order matters: up × forward is right in these axes, and swapping them would mirror
  // the basis.
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Forward is parallel to up: any right at a right angle will do.
    return FromToRotation(Vector3::forward(), f);
  }
  r = r.normalized();
  // Up is rebuilt from the other two axes, so the up passed in need not be at a right angle to
  // forward.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-7f) return identity();
  // Opposite directions make both the cross product and 1 + d vanish, so a half turn about a
  // perpendicular axis is used instead.
  if (d <= -1.0f + 1e-7f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // The first cross product vanishes when a lies along right; up is then certain to be
    // perpendicular.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // Adding 1 to the cosine halves the angle once normalized: right to up gives (0, 0, 1, 1), a 90
  // degree turn about z.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // Negating b keeps its rotation but makes the blend take the shorter way.
  const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quaternion(a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                    a.w + (b.w * sign - a.w) * t)
      .normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  double cosTheta = Dot(a, b);
  if (cosTheta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // The sine of a very small angle would be a poor divisor below, and a straight blend is nearly
  // identical here.
  if (cosTheta > 0.9995) return Lerp(a, b, t);
  const double theta = std::acos(cosTheta);
  const double s = std::sin(theta);
  const float wa = static_cast<float>(std::sin((1 - t) * theta) / s);
  const float wb = static_cast<float>(std::sin(t * theta) / s);
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q measure as zero apart, and the cap keeps acos in its domain.
  const float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  // The cut-off means that rotations less than about 0.16 degrees apart read as 0.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Finishes on the exact target and keeps the division below away from zero.
  if (angle == 0.0f) return to;
  // The step becomes a fraction of the whole turn: 30 degrees of 90 gives t = 1/3.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}
