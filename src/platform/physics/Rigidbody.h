#pragma once
// A simulated body. Its colliders are those on its object and on children without a body of their own;
// they form one compound and never touch each other. Dynamic bodies write their pose back to the
// transform after each step; kinematic bodies follow their transform and MovePosition.
#include <memory>
#include <optional>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;
class PhysicsWorld;

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  /// Content: mass, drag, angularDrag, useGravity, isKinematic, constraints (flags as a number).
  static void Describe(Fields<Rigidbody>& f);

  float mass() const { return mass_; }
  void SetMass(float value);
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  /// RigidbodyConstraints flags: position x 2, y 4, z 8; rotation x 16, y 32, z 64.
  int constraints() const { return constraints_; }
  void SetConstraints(int flags);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  /// Radians per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  /// The body's pose (as of the last step, or the last teleport).
  Vector3 position() const;
  /// Teleports the body and its transform; does not wake a sleeping body.
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  /// Moves the body in the next step; the last request before a step wins. A kinematic body sweeps
  /// there (pushing dynamic bodies); a dynamic one is placed there and pushed out of what it overlaps.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void ApplyTorqueAcceleration(const Vector3& alpha);

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = RigidbodyConstraints::None;
  // Kept while the body is outside the world.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  bool sleepRequested_ = false;

  PhysicsWorld* world_ = nullptr;
  std::size_t worldIndex_ = 0;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> solids_;
  bool dirty_ = true;
  bool inWorld_ = false;
  bool placedKinematic_ = false;
  Vector3 cachedPosition_;
  Quaternion cachedRotation_;
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  Vector3 preStepPosition_;
  Quaternion preStepRotation_;
};
