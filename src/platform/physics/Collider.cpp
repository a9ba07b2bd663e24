/*
 * Connects colliders to the physics world and turns their settings into geometry at world scale.
 * OnEnable registers with the current PhysicsWorld; while world_ is set, the setters report
 * changes through ColliderChanged, and otherwise they only store the value. attachedRigidbody and
 * bounds call Sync before they read what the world maintains. The subclasses supply Geometry,
 * which turns negative dimensions positive and keeps radii and half extents above zero.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kMinDimension = 1e-4f;
float MaxOf(float a, float b) { return a > b ? a : b; }
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  // The shape and collision objects are members and die with the collider, so the world has to let
  // go of them first.
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  if (world_) world_->ColliderChanged(*this, false);
}

void Collider::SetCenter(const Vector3& value) {
  center_ = value;
  if (world_) world_->ColliderChanged(*this, false);
}

void Collider::ShapeChanged() {
  // The flag is true here but false for trigger and centre changes, which leave the result of
  // Geometry as it was.
  if (world_) world_->ColliderChanged(*this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!world_) return nullptr;
  world_->Sync();
  return body_;
}

Bounds Collider::bounds() const {
  if (!world_) return Bounds(transform().position(), Vector3::zero());
  world_->Sync();
  btVector3 mn, mx;
  shape_->getAabb(queryObject_->getWorldTransform(), mn, mx);
  Bounds b;
  b.SetMinMax({static_cast<float>(mn.x()), static_cast<float>(mn.y()), static_cast<float>(mn.z())},
              {static_cast<float>(mx.x()), static_cast<float>(mx.y()), static_cast<float>(mx.z())});
  return b;
}

void BoxCollider::SetSize(const Vector3& value) {
  size_ = value;
  ShapeChanged();
}

ColliderGeometry BoxCollider::Geometry(const Vector3& scale) const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Box;
  const Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
  // A flat side still gets a little thickness: size (2, 0, 1) at scale 1 gives half extents (1,
  // 0.0001, 0.5).
  g.halfExtents = {MaxOf(std::fabs(half.x), kMinDimension), MaxOf(std::fabs(half.y), kMinDimension),
                   MaxOf(std::fabs(half.z), kMinDimension)};
  return g;
}

void SphereCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

ColliderGeometry SphereCollider::Geometry(const Vector3& scale) const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Sphere;
  // The largest scale applies to the whole sphere, which therefore stays round: radius 0.5 at
  // scale (1, 2, 3) becomes 1.5.
  g.radius = MaxOf(std::fabs(radius_) * std::max({scale.x, scale.y, scale.z}), kMinDimension);
  return g;
}

void CapsuleCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
  // Geometry uses this value as an index into the scale, so it must stay within 0 to 2.
  direction_ = std::clamp(value, 0, 2);
  ShapeChanged();
}

ColliderGeometry CapsuleCollider::Geometry(const Vector3& scale) const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Capsule;
  g.axis = direction_;
  const float along = scale[direction_];
  const float across = MaxOf(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
  g.radius = MaxOf(std::fabs(radius_) * across, kMinDimension);
  // The height is at least two radii, so halfLength cannot go negative and a capsule that is too
  // short becomes a sphere. Radius 0.5 and height 2 along y at scale (1, 3, 2) give radius 1,
  // height 6 and halfLength 2.
  const float height = MaxOf(std::fabs(height_) * along, 2 * g.radius);
  g.halfLength = height * 0.5f - g.radius;
  return g;
}
