#pragma once
// Collider shapes. A collider belongs to the nearest body on its object or above it; without one it is
// static. Shape, centre and trigger flag may change at run time; the object's layer is read from its
// GameObject and a change takes effect at once.
#include <cstdint>
#include <memory>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class btCollisionShape;
class btCollisionObject;
class PhysicsWorld;
class Rigidbody;

/// A collider's shape at its world scale, about its centre and in its object's axes.
struct ColliderGeometry {
  enum Kind { Box, Sphere, Capsule };
  Kind kind = Box;
  Vector3 halfExtents;   // box
  float radius = 0;      // sphere, capsule
  float halfLength = 0;  // capsule: half the distance between the cap centres
  int axis = 1;          // capsule: 0 x, 1 y, 2 z
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  static void Describe(Fields<Collider>& f);

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& value);

  /// The body this collider belongs to, or nullptr when it is static (or switched off).
  Rigidbody* attachedRigidbody() const;
  /// The world-space box around the collider (zero size at the object when switched off).
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// The shape at this (absolute) world scale.
  virtual ColliderGeometry Geometry(const Vector3& scale) const = 0;
  /// Asks for the shape to be rebuilt before the next query or step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  Vector3 center_;

  // Owned by the world while registered.
  PhysicsWorld* world_ = nullptr;
  std::size_t worldIndex_ = 0;
  Rigidbody* body_ = nullptr;  // the attached body
  int childIndex_ = -1;        // in the body's compound shape
  ColliderGeometry geometry_;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> queryObject_;   // in the query world: every registered collider
  std::unique_ptr<btCollisionObject> staticObject_;  // in the dynamics world: solid and without a body
  bool shapeDirty_ = true;
  bool placeDirty_ = true;
  int layer_ = 0;
  bool placedTrigger_ = false;
  Vector3 cachedPosition_;
  Quaternion cachedRotation_;
  Vector3 cachedScale_{1, 1, 1};
  Vector3 shapeScale_{1, 1, 1};
  Vector3 worldCenter_;  // the shape's frame: cachedRotation_ at worldCenter_
  Vector3 localInBody_;
  Quaternion localRotationInBody_;
};

class BoxCollider final : public Collider {
 public:
  static void Describe(Fields<BoxCollider>& f);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& value);

 protected:
  ColliderGeometry Geometry(const Vector3& scale) const override;

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  static void Describe(Fields<SphereCollider>& f);
  float radius() const { return radius_; }
  void SetRadius(float value);

 protected:
  ColliderGeometry Geometry(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  static void Describe(Fields<CapsuleCollider>& f);
  float radius() const { return radius_; }
  void SetRadius(float value);
  /// Full height, caps included.
  float height() const { return height_; }
  void SetHeight(float value);
  /// The axis of the capsule: 0 x, 1 y, 2 z.
  int direction() const { return direction_; }
  void SetDirection(int value);

 protected:
  ColliderGeometry Geometry(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};
