#pragma once
// The exact geometry behind the queries, in a collider's own frame (centred on it, unrotated, its scale
// already in the geometry): how far a point lies from the shape, and where a ray, or a sphere swept along
// it, first meets the shape from outside. No Bullet here; the broadphase only picks the candidates.
#include <optional>

#include "platform/math/Vector3.h"

struct ColliderGeometry;

namespace physics_detail {

struct CastHit {
  float t;         // distance along the (unit) direction
  Vector3 normal;  // of the shape's surface, pointing out
};

/// Distance from a local point to the shape; 0 inside.
float DistanceTo(const ColliderGeometry& g, const Vector3& p);

/// The ray from `o` along the unit direction `d` against the shape grown by `r` (a sphere of radius r swept
/// along the ray); nothing when it starts inside or misses.
std::optional<CastHit> RayShape(const ColliderGeometry& g, const Vector3& o, const Vector3& d, float r);

}  // namespace physics_detail
