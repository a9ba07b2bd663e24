#pragma once
// Inside the physics world: the two Bullet worlds it keeps in step with the scene, their set-up and pair
// filters, and what each Bullet object stands for. For the physics folder only.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/BulletConversions.h"
#include "platform/physics/PhysicsWorld.h"

struct ColliderGeometry;

namespace physics_detail {

// What a Bullet object stands for (its user index; its user pointer is the collider or the body).
constexpr int kQueryObject = 1;   // a collider in the query world
constexpr int kStaticObject = 2;  // a solid collider without a body, in the dynamics world
constexpr int kBodyObject = 3;    // a body in the dynamics world

/// Bullet's shape for a collider's geometry.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g);

/// Dynamics pairs: static and kinematic objects never push each other; the layer matrix decides the rest
/// (compound bodies are filtered child by child).
struct DynamicsFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Query-world pairs: only those that can be trigger pairs.
struct QueryFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace physics_detail

struct PhysicsWorld::Backend {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  physics_detail::DynamicsFilter dynamicsFilter;

  btDefaultCollisionConfiguration queryConfig;
  btCollisionDispatcher queryDispatcher{&queryConfig};
  btDbvtBroadphase queryBroadphase;
  btCollisionWorld query{&queryDispatcher, &queryBroadphase, &queryConfig};
  physics_detail::QueryFilter queryFilter;
  std::vector<const btCollisionObject*> candidates;          // reused by the overlap queries
  std::vector<std::pair<const btDbvtNode*, float>> rayStack;  // reused by the casts
  btEmptyShape empty;                                 // the shape of a body without solid colliders
  // Spheres against boxes in closed form rather than by the general convex search.
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;

  /// `sleepSeconds`: how long a slow body waits before it may sleep.
  explicit Backend(float sleepSeconds);
};
