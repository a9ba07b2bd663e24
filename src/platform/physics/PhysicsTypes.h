#pragma once
// Small value types shared by the physics components, the queries and the notices.
#include <vector>

#include "platform/math/Vector3.h"

class Collider;
class Rigidbody;
class Transform;
class GameObject;

/// How AddForce and AddTorque read their argument.
enum class ForceMode {
  Force = 0,           // mass-dependent, over the step
  Acceleration = 5,    // mass-independent, over the step
  Impulse = 1,         // mass-dependent, at once
  VelocityChange = 2,  // mass-independent, at once
};

/// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// Rigidbody constraint flags (combine with |).
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

/// One hit of a ray or shape query. The pointers are valid for the current frame only.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  /// The body the collider belongs to (nullptr for a static collider).
  Rigidbody* rigidbody = nullptr;
  /// The body's transform when there is a body, else the collider's.
  Transform* transform = nullptr;
};

struct ContactPoint {
  Vector3 point;
  /// Points from the other collider toward this one.
  Vector3 normal;
  /// Negative when the colliders interpenetrate.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// What a collision notice tells the receiving side about the other side.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;
  /// Velocity of the other side minus the velocity of this side.
  Vector3 relativeVelocity;
};
