/*
 * Builds the Bullet side of the physics world: shapes from collider geometry, the filters that
 * decide which objects may form a pair, and the settings of the two Bullet worlds. The filters
 * work from user indices and user pointers, so those must be set before an object enters a world.
 * Layer rules for solid shapes apply in two places, the broadphase filter for single shapes and
 * Bullet's child callbacks for compounds.
 */
#include "platform/physics/PhysicsBackend.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/physics/Collider.h"

namespace physics_detail {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
  switch (g.kind) {
    case ColliderGeometry::Sphere: return std::make_unique<btSphereShape>(g.radius);
    case ColliderGeometry::Capsule: {
      // Bullet's capsule height runs between the cap centres and leaves the caps out: halfLength
      // 0.5 with radius 0.25 gives 1 here and 1.5 from end to end.
      const btScalar cylinder = 2 * g.halfLength;
      if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, cylinder);
      if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, cylinder);
      return std::make_unique<btCapsuleShape>(g.radius, cylinder);
    }
    case ColliderGeometry::Box: break;
  }
  auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
  const float smallest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
  // Bullet takes the margin out of the box's half extents, so it must stay below the thinnest one:
  // 0.02 gives a margin of 0.01, while 0.5 keeps 0.04.
  box->setMargin(std::min(0.04f, smallest * 0.5f));
  return box;
}

namespace {
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
  return PhysicsWorld::ShapesMeet(a->getUserPointer(), b->getUserPointer());
}
}  // namespace

bool DynamicsFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return false;
  // Single shapes carry their collider; compounds are filtered child by child.
  const btCollisionShape* s0 = o0->getCollisionShape();
  const btCollisionShape* s1 = o1->getCollisionShape();
  // Letting the pair through does not settle it: ChildShapesMeet tests the layers of the children
  // later.
  if (s0->isCompound() || s1->isCompound()) return true;
  return PhysicsWorld::ShapesMeet(s0->getUserPointer(), s1->getUserPointer());
}

bool QueryFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (o0->getUserIndex() != kQueryObject || o1->getUserIndex() != kQueryObject) return false;
  return PhysicsWorld::WantsTriggerPair(*static_cast<const Collider*>(o0->getUserPointer()),
                                        *static_cast<const Collider*>(o1->getUserPointer()));
}

}  // namespace physics_detail

PhysicsWorld::Backend::Backend(float sleepSeconds) {
  // Marks the variant for pairs in which the box comes first, as the algorithm expects the sphere
  // first.
  boxSphere.m_swapped = true;
  for (btCollisionDispatcher* d : {&dispatcher, &queryDispatcher}) {
    d->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    d->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
  }
  dynamics.setGravity(btVector3(0, 0, 0));
  // Push overlaps apart by position only: depenetration leaves no lasting velocity behind.
  dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = btScalar(1e10);
  // Bullet then refreshes the boxes of active objects only, so whoever moves a sleeping or static
  // one must update its box.
  dynamics.setForceUpdateAllAabbs(false);
  // Grow moving boxes along their motion so a body does not re-query the tree every step.
  broadphase.m_prediction = btScalar(0.5);
  queryBroadphase.m_prediction = btScalar(0.5);
  dynamics.getPairCache()->setOverlapFilterCallback(&dynamicsFilter);
  query.setForceUpdateAllAabbs(false);
  query.getPairCache()->setOverlapFilterCallback(&queryFilter);
  // Bullet keeps these as globals.
  gDeactivationTime = sleepSeconds;
  gCompoundChildShapePairCallback = &physics_detail::ChildShapesMeet;
  gCompoundCompoundChildShapePairCallback = &physics_detail::ChildShapesMeet;
}
