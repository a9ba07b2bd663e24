#pragma once
// The physics world on Bullet. Two Bullet worlds work together:
//   - the dynamics world holds one rigid body per Rigidbody (a compound of its solid colliders) and one
//     static object per solid collider without a body; it resolves contacts and reports collisions;
//   - the query world holds one object per registered collider, triggers included, at the pose of its
//     transform; it answers the queries and finds the trigger pairs.
// Both follow the transforms lazily: every query and step first syncs what changed since the last time.
// The class is written in four files: PhysicsWorld.cpp (life, registration, keeping in step, the step),
// PhysicsPairs.cpp (pairs and notices), PhysicsQueries.cpp (queries) and PhysicsBackend.cpp (the Bullet
// worlds' set-up); CastGeometry.cpp holds the exact shapes behind the queries.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/PhysicsTypes.h"

class Collider;
class Rigidbody;
struct Quaternion;

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The newest world alive, or nullptr.
  static PhysicsWorld* Instance();

  void PhysicsStep(float fixedDeltaTime) override;
  /// One step of `dt`, then the trigger and collision notices.
  void Simulate(float dt);
  /// Brings both Bullet worlds up to date with the scene.
  void Sync();

  void SetGravity(const Vector3& g);
  Vector3 gravity() const { return gravity_; }

  // Queries (see Physics). Directions need not be normalised; a zero direction finds nothing.
  // A ray is a sphere cast of radius 0.
  /// The nearest hit (ties by collider id); false when nothing is hit.
  bool SphereCastFirst(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                       QueryTriggerInteraction triggers, RaycastHit& first);
  /// Every hit by distance then collider id; a sphere also reports what it overlaps at the start, at 0.
  std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                        float maxDistance, int mask, QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int mask,
                                       QueryTriggerInteraction triggers, bool firstOnly = false);
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                    int mask, QueryTriggerInteraction triggers);

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }

  // Called by the components.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  void ColliderChanged(Collider& c, bool shape);
  void BodyChanged(Rigidbody& b);
  /// Puts the body where its transform says now, without waking it.
  void SyncBody(Rigidbody& b);
  void TeleportBody(Rigidbody& b, const Vector3* position, const Quaternion* rotation);

  /// The Bullet worlds and their set-up.
  struct Backend;

  // Filters used from inside Bullet's callbacks.
  static bool ShapesMeet(const void* colliderA, const void* colliderB);
  static bool WantsTriggerPair(const Collider& a, const Collider& b);

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    PairKey key;  // instance ids, lower first
    Ref<Collider> a, b;
  };
  /// Sorted by key, no key twice.
  using PairList = std::vector<Pair>;
  struct Contact {
    PairKey key;
    Collider* a;
    Collider* b;
    ContactPoint point;  // as side a sees it
  };

  template <class T> void Enlist(std::vector<T*>& list, T& item);
  template <class T> void Delist(std::vector<T*>& list, T& item);
  void RecomputeOwners();
  void Rebuild(Collider& c);
  void Rebuild(Rigidbody& b);
  void RemoveFromWorlds(Collider& c);
  void RemoveFromWorld(Rigidbody& b);
  void SyncBodyPose(Rigidbody& b);
  void UpdatePose(Collider& c);
  void CheckLayers();
  void RemoveChild(Rigidbody& b, Collider& c);
  void ApplyDamping(Rigidbody& b, float dt);
  void PreStep(float dt);
  void PostStep(float dt);
  void SeparateCoincidentBodies();
  PairList FindTriggerPairs();
  PairList FindCollisionPairs(std::vector<Contact>& contacts);
  void Dispatch(PairList& triggers, PairList& collisions, const std::vector<Contact>& contacts);
  Collision Describe(Collider& self, Collider& other) const;
  void DropPairs(const Collider& c);
  Rigidbody* FindOwner(Collider& c) const;
  bool PassesQuery(const Collider& c, int mask, QueryTriggerInteraction triggers) const;
  void Send(Collider& self, Collider& other, int kind, Collision* collision);
  RaycastHit MakeHit(Collider& c, const Vector3& point, const Vector3& normal, float distance) const;
  /// Hands every hit of the cast to `found(hit, reach)`, which may shorten the reach.
  template <class Found>
  void Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
            QueryTriggerInteraction triggers, bool startOverlaps, Found&& found);

  std::unique_ptr<Backend> backend_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  bool ownersDirty_ = true;
  bool structureDirty_ = true;
  bool forcePoses_ = true;
  std::uint64_t lastEpoch_ = 0;
  std::uint64_t lastHierarchy_ = 0;
  std::uint64_t lastMatrix_ = 0;
  Vector3 gravity_;
  PairList triggerPairs_;
  PairList collisionPairs_;
  std::vector<Contact> contacts_;  // reused each step
  bool dispatching_ = false;
  float dampingStep_ = 0;
  int staticInsertions_ = 0;
  int stepsSinceInsertion_ = 0;
  PhysicsWorld* previous_ = nullptr;
};
