/*
 * Computes distances and sweep hits for shapes centred on the origin. DistanceTo and RayShape
 * switch on the kind of geometry. For spheres and capsules, a swept sphere becomes a plain ray by
 * adding its radius to theirs; a box is assembled from grown boxes and edge capsules, and the
 * nearest hit is kept. RaySphere and RayCapsule rely on a unit-length direction, which lets them
 * leave out its squared length.
 */
#include "platform/physics/CastGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/physics/Collider.h"

namespace physics_detail {

namespace {
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Axis(int i) { return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()); }

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = Vector3::Dot(ab, ab);
  // Clamping keeps the point between the two ends. A segment of zero length takes t = 0, hence the
  // point a, and avoids a division by zero.
  const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

void CapsuleEnds(const ColliderGeometry& g, Vector3& a, Vector3& b) {
  b = Axis(g.axis) * g.halfLength;
  a = -b;
}

std::optional<CastHit> RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
  const Vector3 oc = o - c;
  const float b = Vector3::Dot(oc, d);
  const float cc = Vector3::Dot(oc, oc) - r * r;
  if (cc <= 0) return std::nullopt;  // starts inside
  // The smaller root of t² + 2bt + cc = 0 is the entry point. From (0, 0, -5) along +z at a unit
  // sphere on the origin, b = -5 and cc = 24, so h = 1 and t = 4.
  const float h = b * b - cc;
  // A negative h means the line misses; a positive b means the ray is heading away from the
  // centre.
  if (h < 0 || b > 0) return std::nullopt;
  const float t = -b - std::sqrt(h);
  if (t < 0) return std::nullopt;
  return CastHit{t, (o + d * t - c).normalized()};
}

std::optional<CastHit> RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r) {
  std::optional<CastHit> best;
  auto keep = [&](std::optional<CastHit> h) {
    if (h && (!best || h->t < best->t)) best = h;
  };
  keep(RaySphere(o, d, a, r));
  keep(RaySphere(o, d, b, r));
  const Vector3 ba = b - a;
  const float baba = Vector3::Dot(ba, ba);
  // When both ends coincide, the capsule is just a sphere, which the two tests above have covered.
  if (baba > 1e-12f) {
    const Vector3 oa = o - a;
    const float bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
    // Coefficients of the quadratic for the endless cylinder round the axis, multiplied through by
    // baba so that ba needs no normalising. qa near 0 means the ray runs parallel to the axis and
    // has no side entry to solve for.
    const float qa = baba - bard * bard;
    const float qb = baba * Vector3::Dot(d, oa) - baoa * bard;
    const float qc = baba * Vector3::Dot(oa, oa) - baoa * baoa - r * r * baba;
    if (qa > 1e-12f) {
      const float h = qb * qb - qa * qc;
      if (h >= 0) {
        const float t = (-qb - std::sqrt(h)) / qa;
        // The hit's place along the axis, scaled by baba: 0 is at a and baba at b. Outside that
        // range the cylinder wall does not belong to the capsule, and the end spheres decide.
        const float y = baoa + t * bard;
        if (t >= 0 && y > 0 && y < baba) {
          const Vector3 p = o + d * t;
          keep(CastHit{t, (p - ClosestOnSegment(p, a, b)).normalized()});
        }
      }
    }
  }
  return best;
}

std::optional<CastHit> RayBox(const Vector3& o, const Vector3& d, const Vector3& h) {
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to this pair of faces, so it is either between them all the way or
    // misses; dividing would blow up.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return std::nullopt;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The last slab to be entered gives the hit and its face, with the normal against the ray.
    // With half extents of 1, a ray from (-3, 0, 0) along +x has t1 = 2 and t2 = 4, so it hits at
    // 2 with normal (-1, 0, 0).
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = d[i] > 0 ? -1.0f : 1.0f;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  // No axis was set if the direction is zero; a negative tmin means the start is inside the box or
  // already past it.
  if (axis < 0 || tmin < 0) return std::nullopt;
  return CastHit{tmin, Axis(axis) * sign};
}

}  // namespace

float DistanceTo(const ColliderGeometry& g, const Vector3& p) {
  switch (g.kind) {
    case ColliderGeometry::Sphere: return std::max(0.0f, p.magnitude() - g.radius);
    case ColliderGeometry::Capsule: {
      Vector3 a, b;
      CapsuleEnds(g, a, b);
      return std::max(0.0f, (p - ClosestOnSegment(p, a, b)).magnitude() - g.radius);
    }
    case ColliderGeometry::Box: break;
  }
  // Only the excess beyond each half extent counts: with half extents of 1, the point (3, 0.5, -1)
  // leaves (2, 0, 0), a distance of 2.
  const Vector3 d = Vector3::Max(Abs(p) - g.halfExtents, Vector3::zero());
  return d.magnitude();
}

std::optional<CastHit> RayShape(const ColliderGeometry& g, const Vector3& o, const Vector3& d, float r) {
  switch (g.kind) {
    case ColliderGeometry::Sphere: return RaySphere(o, d, Vector3::zero(), g.radius + r);
    case ColliderGeometry::Capsule: {
      Vector3 a, b;
      CapsuleEnds(g, a, b);
      return RayCapsule(o, d, a, b, g.radius + r);
    }
    case ColliderGeometry::Box: break;
  }
  const Vector3& h = g.halfExtents;
  if (r <= 0) return RayBox(o, d, h);
  // The box grown by a sphere: three boxes grown along one axis each, and a capsule on every edge.
  std::optional<CastHit> best;
  auto keep = [&](std::optional<CastHit> hit) {
    if (hit && (!best || hit->t < best->t)) best = hit;
  };
  // Each pass grows the box along axis i and tests the four edges parallel to it, whose places on
  // the other two axes come from the signs sj and sk. Three passes cover all twelve edges.
  for (int i = 0; i < 3; ++i) {
    Vector3 grown = h;
    grown[i] += r;
    keep(RayBox(o, d, grown));
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    for (int sj = -1; sj <= 1; sj += 2) {
      for (int sk = -1; sk <= 1; sk += 2) {
        Vector3 a, b;
        a[j] = b[j] = h[j] * static_cast<float>(sj);
        a[k] = b[k] = h[k] * static_cast<float>(sk);
        a[i] = -h[i];
        b[i] = h[i];
        keep(RayCapsule(o, d, a, b, r));
      }
    }
  }
  return best;
}

}  // namespace physics_detail
