/*
 * Evaluates a cubic from its four control points, with t clamped so that no call runs past either
 * end.
 */
#pragma once
// One cubic Bézier curve: points and first derivatives.
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Bezier {

inline Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  t = Mathf::Clamp01(t);
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

inline Vector3 GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                  float t) {
  t = Mathf::Clamp01(t);
  const float u = 1 - t;
  // At t = 0 this is 3 * (p1 - p0): a handle lying on its joint gives zero velocity there.
  return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

}  // namespace Bezier
