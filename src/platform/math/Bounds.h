/*
 * Keeps an axis-aligned box as centre and half-size, and works out its corners whenever a test or
 * a growth step needs them.
 */
#pragma once
#include "platform/math/Vector3.h"

/// An axis-aligned box given by its centre and half-size.
struct Bounds {
  Vector3 center, extents;
  // A default box is a single point at the origin, so encapsulating into it keeps the origin
  // inside.
  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    // Needs the extents set just above: 2 to 6 gives extents 2, then centre 4.
    center = mn + extents;
  }
  bool Contains(const Vector3& p) const {
    const Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  // Boxes whose faces only touch count as intersecting.
  bool Intersects(const Bounds& o) const {
    const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& o) {
    SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
  }
  Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
};
