/*
 * Steps the game's physics on two Bullet worlds: a dynamics world that moves solid bodies, and a
 * query world that holds a copy of each placed collider for trigger pairs, rays and overlap tests.
 * Changes to colliders, bodies and transforms set dirty flags or move epoch counters, and Sync
 * later turns these into Bullet updates, so it runs before queries read the query world and on
 * both sides of a step. Simulate syncs, steps, writes the new poses to the transforms, syncs
 * again, then compares the touching pairs with those of the previous step and sends enter, stay
 * and exit notices. Ray and sphere queries take candidates from Bullet's broadphase and settle
 * them with the closed-form geometry here.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Set by the constructor to the newest world; the destructor of that world hands the place back to
// the one that was current before it.
PhysicsWorld* g_current = nullptr;

// What a Bullet object stands for (its user index).
constexpr int kQueryObject = 1;
// The user pointer of a query or static object is a Collider, that of a body object is a
// Rigidbody, so the index has to be checked before the pointer is cast.
constexpr int kStaticObject = 2;
constexpr int kBodyObject = 3;

// Caps the length of casts, so that an infinite maxDistance still gives Bullet a finite end point.
constexpr float kMaxQueryDistance = 1e5f;
constexpr float kSleepSpeed = 0.1f;      // below this (units or radians per second) a body may sleep
constexpr float kSleepSeconds = 0.2f;    // ... once it has stayed that slow this long
constexpr float kTouchDistance = 0.01f;  // solid contacts closer than this count as touching
constexpr float kCoincidentNudge = 1e-3f;
// Recomputing a collider's pose relative to its body leaves rounding noise whenever the body
// moves; differences up to this size are taken as no change.
constexpr float kLocalPoseTolerance = 1e-5f;
// Number of static colliders placed in the query world before its tree is worth rebuilding; see
// FindTriggerPairs.
constexpr int kRebalanceAfter = 32;

// The values index kNames in Send, so both lists must keep the same order.
enum NoticeKind { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter, kCollisionExit };

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vector3 FromBt(const btVector3& v) {
  // The casts matter when Bullet is built with double precision, where btScalar is wider than
  // float.
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
Quaternion FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
          static_cast<float>(q.w())};
}
btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Exact comparison on purpose: it is used against cached values, where the smallest change has to
// count as a move.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
// For a unit quaternion, x, y and z all zero leave w as 1 or -1, and both mean no rotation, so w
// need not be looked at.
bool IsIdentity(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }
// Skipping the product for unrotated colliders saves work and keeps the values free of rounding.
Vector3 Rotate(const Quaternion& q, const Vector3& v) { return IsIdentity(q) ? v : q * v; }
Vector3 Unrotate(const Quaternion& q, const Vector3& v) { return IsIdentity(q) ? v : Quaternion::Inverse(q) * v; }
bool Near(const Vector3& a, const Vector3& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
// Compares components, so q and -q count as different although they describe the same rotation.
bool Near(const Quaternion& a, const Quaternion& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
         std::fabs(a.w - b.w) <= eps;
}
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Axis(int i) { return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()); }

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
  switch (g.kind) {
    case ColliderGeometry::Sphere: return std::make_unique<btSphereShape>(g.radius);
    case ColliderGeometry::Capsule: {
      // Bullet takes the distance between the centres of the two caps, not the total height: a
      // halfLength of 0.5 gives a cylinder of 1, and the radius comes on top at both ends.
      const btScalar cylinder = 2 * g.halfLength;
      if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, cylinder);
      if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, cylinder);
      return std::make_unique<btCapsuleShape>(g.radius, cylinder);
    }
    case ColliderGeometry::Box: break;
  }
  auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
  // Bullet's collision margin lies inside the box, so it has to stay smaller than the thinnest
  // half extent. A half extent of 0.05 gives a margin of 0.025; from 0.08 upward the margin is
  // 0.04.
  const float smallest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
  box->setMargin(std::min(0.04f, smallest * 0.5f));
  return box;
}

// ---- exact geometry for the queries (local frame of the collider, unscaled) ----

struct LocalHit {
  // Distance along the ray, which holds because the direction passed in has unit length.
  float t;
  Vector3 normal;
};

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = Vector3::Dot(ab, ab);
  // The clamp keeps the result between the ends, and a segment of zero length yields a instead of
  // dividing by zero. With a = (0,0,0), b = (2,0,0) and p = (3,1,0) the quotient is 6 / 4 = 1.5,
  // clamped to 1, so the closest point is b.
  const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

// Gives the centres of the two caps, not the tips. With halfLength 0 both fall on the origin and
// the capsule acts as a sphere.
void CapsuleEnds(const ColliderGeometry& g, Vector3& a, Vector3& b) {
  b = Axis(g.axis) * g.halfLength;
  a = -b;
}

/// Distance from a local point to the shape; 0 inside.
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
  // Axes on which the point lies within the box are negative before the Max and add nothing. With
  // half extents (1,1,1) and p = (4,5,0.5) the excess is (3,4,0), a distance of 5.
  const Vector3 d = Vector3::Max(Abs(p) - g.halfExtents, Vector3::zero());
  return d.magnitude();
}

// Solves the quadratic for the entry point; d must have unit length, since its squared length is
// left out of the equation. From (0,0,-5) along +z against a unit sphere at the origin: b = -5, cc
// = 24, h = 1, so t = 5 - 1 = 4 and the normal is (0,0,-1).
std::optional<LocalHit> RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
  const Vector3 oc = o - c;
  const float b = Vector3::Dot(oc, d);
  const float cc = Vector3::Dot(oc, oc) - r * r;
  if (cc <= 0) return std::nullopt;  // starts inside
  const float h = b * b - cc;
  // A negative h means the line misses the sphere; a positive b means the ray starts outside and
  // heads away from it.
  if (h < 0 || b > 0) return std::nullopt;
  const float t = -b - std::sqrt(h);
  if (t < 0) return std::nullopt;
  return LocalHit{t, (o + d * t - c).normalized()};
}

// Tests both cap spheres and the cylinder wall between them and keeps the nearest entry. The
// origin must lie outside the capsule: from inside one part, the far side of another could be
// reported. SphereCast rejects such starts beforehand.
std::optional<LocalHit> RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r) {
  std::optional<LocalHit> best;
  auto keep = [&](std::optional<LocalHit> h) {
    if (h && (!best || h->t < best->t)) best = h;
  };
  keep(RaySphere(o, d, a, r));
  keep(RaySphere(o, d, b, r));
  const Vector3 ba = b - a;
  const float baba = Vector3::Dot(ba, ba);
  // With almost no axis the two cap spheres coincide and already describe the whole shape.
  if (baba > 1e-12f) {
    const Vector3 oa = o - a;
    const float bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
    const float qa = baba - bard * bard;
    const float qb = baba * Vector3::Dot(d, oa) - baoa * bard;
    const float qc = baba * Vector3::Dot(oa, oa) - baoa * baoa - r * r * baba;
    // The value qa approaches zero when the ray runs parallel to the axis. From outside, such a
    // ray can enter through a cap only, so the wall is skipped and no division by a tiny number
    // takes place.
    if (qa > 1e-12f) {
      const float h = qb * qb - qa * qc;
      if (h >= 0) {
        const float t = (-qb - std::sqrt(h)) / qa;
        const float y = baoa + t * bard;
        // The value y is the hit's position along the axis scaled by baba, so 0 to baba spans the
        // wall: for a = (0,-1,0) and b = (0,1,0), baba is 4 and a hit at height 0 has y = 2.
        // Beyond that range the caps give the answer.
        if (t >= 0 && y > 0 && y < baba) {
          const Vector3 p = o + d * t;
          keep(LocalHit{t, (p - ClosestOnSegment(p, a, b)).normalized()});
        }
      }
    }
  }
  return best;
}

// Slab test against a box centred on the origin with half extents h: the ray is inside while it
// lies between all three pairs of faces, so the hit is the latest entry, provided it comes no
// later than the earliest exit.
std::optional<LocalHit> RayBox(const Vector3& o, const Vector3& d, const Vector3& h) {
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces either misses for good or is not limited by them;
    // dividing by its direction would blow up.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return std::nullopt;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    // A ray travelling in the negative direction meets the far face first; the swap makes t1 the
    // entry in both cases.
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      // The face entered last decides the normal, which points against the ray. From (0,0,-5)
      // along +z with half extents of 1, t1 is 4, t2 is 6 and the normal becomes (0,0,-1).
      tmin = t1;
      axis = i;
      sign = d[i] > 0 ? -1.0f : 1.0f;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  // A negative entry means the origin is inside the box or the box lies behind it; neither counts
  // as a hit. No axis is chosen when the direction is zero.
  if (axis < 0 || tmin < 0) return std::nullopt;
  return LocalHit{tmin, Axis(axis) * sign};
}

/// The ray against the shape grown by `r` (a sphere swept along the ray), from outside.
std::optional<LocalHit> RayShape(const ColliderGeometry& g, const Vector3& o, const Vector3& d, float r) {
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
  std::optional<LocalHit> best;
  auto keep = [&](std::optional<LocalHit> hit) {
    if (hit && (!best || hit->t < best->t)) best = hit;
  };
  // The side faces of a grown box and the inner parts of the capsules lie within other pieces, so
  // the nearest entry is the true surface of the rounded box and carries its normal. This too
  // relies on a start outside the grown shape.
  for (int i = 0; i < 3; ++i) {
    Vector3 grown = h;
    grown[i] += r;
    keep(RayBox(o, d, grown));
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    // For axis i the four sign pairs give the four edges parallel to it, twelve over the three
    // rounds. The capsules' caps cover the corners as well.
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

// ---- Bullet callbacks ----

bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
  // Rebuild stores the Collider in the user pointer of the shape it makes, which is why layers can
  // be checked for the children of a compound.
  return PhysicsWorld::ShapesMeet(a->getUserPointer(), b->getUserPointer());
}

// Takes the place of Bullet's own group and mask test when two boxes begin to overlap. The verdict
// lasts as long as the pair does, so a change of layer or of the collision matrix takes effect by
// removing the objects and adding them again, as Rebuild does.
struct DynamicsFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Static and kinematic objects never push each other.
    if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return false;
    // Single shapes carry their collider; compounds are filtered child by child.
    const btCollisionShape* s0 = o0->getCollisionShape();
    const btCollisionShape* s1 = o1->getCollisionShape();
    if (s0->isCompound() || s1->isCompound()) return true;
    // A body with no solid collider carries the empty shape, whose user pointer is null;
    // ShapesMeet lets it through, and an empty shape produces no contacts.
    return PhysicsWorld::ShapesMeet(s0->getUserPointer(), s1->getUserPointer());
  }
};

// Lets a pair of query objects form only if it could give a trigger notice. Solid pairs are
// dropped here, as the dynamics world deals with them.
struct QueryFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (o0->getUserIndex() != kQueryObject || o1->getUserIndex() != kQueryObject) return false;
    return PhysicsWorld::WantsTriggerPair(*static_cast<const Collider*>(o0->getUserPointer()),
                                          *static_cast<const Collider*>(o1->getUserPointer()));
  }
};

// Gathers the objects whose bounding boxes the ray may cross; the exact test is left to the
// caller. The results go into a buffer shared by the queries, which the constructor clears, so
// they last until the next query.
struct CandidateRay : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*>& found;
  CandidateRay(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& buffer)
      : found(buffer) {
    found.clear();
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component would divide by zero; the large value stands in for infinity, as Bullet's
      // own ray callbacks do it.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
    // As dir has unit length, this is the length of the ray, beyond which boxes are not reported.
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// The box counterpart of CandidateRay, writing to the same kind of shared buffer.
struct CandidateBox : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*>& found;
  explicit CandidateBox(std::vector<const btCollisionObject*>& buffer) : found(buffer) { found.clear(); }
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

// Holds both worlds with their settings. Members are built in the order they are declared, so each
// world must come after the dispatcher, broadphase and solver it is given. Two worlds are needed
// because their pair rules differ: a kinematic body inside a static trigger has to be noticed,
// while the dynamics filter rejects that pair.
struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  DynamicsFilter dynamicsFilter;

  btDefaultCollisionConfiguration queryConfig;
  btCollisionDispatcher queryDispatcher{&queryConfig};
  btDbvtBroadphase queryBroadphase;
  btCollisionWorld query{&queryDispatcher, &queryBroadphase, &queryConfig};
  QueryFilter queryFilter;
  std::vector<const btCollisionObject*> candidates;  // reused by the queries
  btEmptyShape empty;                                 // the shape of a body without solid colliders
  // Spheres against boxes in closed form rather than by the general convex search.
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;

  Bullet() {
    // Tells the algorithm that the box comes first and the sphere second when the pair arrives in
    // that order.
    boxSphere.m_swapped = true;
    for (btCollisionDispatcher* d : {&dispatcher, &queryDispatcher}) {
      d->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
      d->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    }
    // Gravity is set on the single bodies in Rebuild, since useGravity_ can differ from one to the
    // next.
    dynamics.setGravity(btVector3(0, 0, 0));
    // Push overlaps apart by position only: depenetration leaves no lasting velocity behind.
    dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = btScalar(1e10);
    // Bullet then refreshes the bounding boxes of active objects only. Code that moves a static or
    // sleeping object therefore has to call updateSingleAabb itself, or its pairs and queries
    // would work with the old box.
    dynamics.setForceUpdateAllAabbs(false);
    // Grow moving boxes along their motion so a body does not re-query the tree every step.
    broadphase.m_prediction = btScalar(0.5);
    queryBroadphase.m_prediction = btScalar(0.5);
    // Installed before anything is added, because pairs are filtered at the moment they form.
    dynamics.getPairCache()->setOverlapFilterCallback(&dynamicsFilter);
    query.setForceUpdateAllAabbs(false);
    query.getPairCache()->setOverlapFilterCallback(&queryFilter);
  }
};

// ---------------------------------------------------------------------------------------------------------
// Life

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()), previous_(g_current) {
  g_current = this;
  PhysicsSettings::ResetLive();
  // Read after ResetLive, so a version change made by the reset itself is not taken for a new
  // matrix by the first Sync.
  lastMatrix_ = PhysicsSettings::matrixVersion();
  Physics::autoSimulation = true;
  Physics::queriesHitTriggers = PhysicsSettings::defaultQueriesHitTriggers();
  gravity_ = PhysicsSettings::defaultGravity();
  // This and the two callbacks below are globals of Bullet, so they apply to every world in the
  // process.
  gDeactivationTime = kSleepSeconds;
  gCompoundChildShapePairCallback = &ChildShapesMeet;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

// Bodies and colliders are not owned by the world and may outlive it, so their Bullet objects are
// removed and freed and their world_ is cleared, after which Unregister does nothing for them.
// Bodies go first, because they use shapes that belong to the colliders.
PhysicsWorld::~PhysicsWorld() {
  for (Rigidbody* b : bodies_) {
    if (b->inWorld_) bt_->dynamics.removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    b->body_.reset();
    b->compound_.reset();
    b->solids_.clear();
    b->world_ = nullptr;
  }
  for (Collider* c : colliders_) {
    if (c->queryObject_) bt_->query.removeCollisionObject(c->queryObject_.get());
    if (c->staticObject_) bt_->dynamics.removeCollisionObject(c->staticObject_.get());
    c->queryObject_.reset();
    c->staticObject_.reset();
    c->shape_.reset();
    c->body_ = nullptr;
    c->world_ = nullptr;
  }
  if (g_current == this) g_current = previous_;
}

PhysicsWorld* PhysicsWorld::Instance() { return g_current; }

// Bullet keeps gravity per body, so each one is marked for a rebuild. The new value arrives with
// the next Sync, which also wakes the dynamic bodies.
void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  for (Rigidbody* b : bodies_) b->dirty_ = true;
  structureDirty_ = true;
}

// ---------------------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  // Equals the collider's position in colliders_, which Unregister relies on to erase it without a
  // search.
  c.worldIndex_ = colliders_.size();
  colliders_.push_back(&c);
  c.shapeDirty_ = c.placeDirty_ = true;
  // Finds registered bodies only. If the body registers after its collider, ownersDirty_ makes the
  // next Sync look again.
  c.body_ = FindOwner(c);
  if (c.body_) c.body_->dirty_ = true;
  structureDirty_ = true;
}

// Undoes Register. RemoveFromWorlds must run while body_, the Bullet objects and the shape are
// still there, and the shape is freed after the objects that point to it. The collider's pairs are
// forgotten, so no exit notice follows.
void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  DropPairs(c);
  RemoveFromWorlds(c);
  if (c.body_) {
    c.body_->dirty_ = true;
    structureDirty_ = true;
  }
  c.queryObject_.reset();
  c.staticObject_.reset();
  c.shape_.reset();
  c.body_ = nullptr;
  c.shapeDirty_ = c.placeDirty_ = true;
  // Erasing in place, rather than moving the last entry into the gap, keeps registration order;
  // the entries behind it then need new indices.
  colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(c.worldIndex_));
  for (std::size_t i = c.worldIndex_; i < colliders_.size(); ++i) colliders_[i]->worldIndex_ = i;
  c.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.world_ == this) return;
  b.world_ = this;
  b.worldIndex_ = bodies_.size();
  bodies_.push_back(&b);
  b.dirty_ = true;
  // A new Bullet body starts from this cached pose, and SyncBodyPose measures later moves against
  // it.
  b.cachedPosition_ = b.transform().position();
  b.cachedRotation_ = b.transform().rotation();
  // Colliders registered earlier, on this object or below it, may now belong to this body.
  ownersDirty_ = true;
  structureDirty_ = true;
}

// Keeps the current velocities in the Rigidbody, from where Rebuild hands them to a new Bullet
// body if it registers again. Its colliders lose their owner; the next Sync finds them another
// body further up or makes them static.
void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.world_ != this) return;
  if (b.body_) {
    b.velocity_ = FromBt(b.body_->getLinearVelocity());
    b.angularVelocity_ = FromBt(b.body_->getAngularVelocity());
  }
  RemoveFromWorld(b);
  for (Collider* c : colliders_) {
    if (c->body_ != &b) continue;
    // The compound with this index is about to be freed, so the index must not reach RemoveChild
    // later on.
    c->childIndex_ = -1;
    c->body_ = nullptr;
    c->placeDirty_ = true;
  }
  b.body_.reset();
  b.compound_.reset();
  b.solids_.clear();
  b.movePosition_.reset();
  b.moveRotation_.reset();
  bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(b.worldIndex_));
  for (std::size_t i = b.worldIndex_; i < bodies_.size(); ++i) bodies_[i]->worldIndex_ = i;
  b.world_ = nullptr;
  ownersDirty_ = true;
  structureDirty_ = true;
}

// Records the change without touching Bullet, so several changes in a row cost one rebuild at the
// next Sync. Pass shape as true when the geometry itself changed; otherwise the existing shape is
// kept unless the scale differs.
void PhysicsWorld::ColliderChanged(Collider& c, bool shape) {
  if (shape) c.shapeDirty_ = true;
  c.placeDirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
  b.dirty_ = true;
  structureDirty_ = true;
}

// Walks from the collider's own object up through its parents and returns the nearest Rigidbody
// registered in this world; bodies that are not registered here are passed over. A null result
// makes the collider static.
Rigidbody* PhysicsWorld::FindOwner(Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::RecomputeOwners() {
  for (Collider* c : colliders_) {
    // With no bodies in the world every collider is static: no walk up its parents is needed.
    Rigidbody* owner = bodies_.empty() ? nullptr : FindOwner(*c);
    if (owner == c->body_) continue;
    // Has to come before body_ is replaced, since it takes the collider out of the old owner's
    // compound.
    RemoveFromWorlds(*c);
    if (c->body_) c->body_->dirty_ = true;
    c->body_ = owner;
    if (owner) owner->dirty_ = true;
    c->placeDirty_ = true;
    structureDirty_ = true;
  }
}

// Takes a solid collider out of its body's shape and marks the body for a rebuild, as its mass
// distribution changes as well. An index out of range means the collider has no part in the shape.
void PhysicsWorld::RemoveChild(Rigidbody& b, Collider& c) {
  const int index = c.childIndex_;
  c.childIndex_ = -1;
  if (index < 0 || index >= static_cast<int>(b.solids_.size())) return;
  b.dirty_ = true;
  structureDirty_ = true;
  // The collider's shape may be freed right after this, so the Bullet body must not keep pointing
  // to it and gets the empty shape until it is rebuilt.
  if (!b.compound_) {
    // The body used the collider's shape directly.
    if (b.body_) b.body_->setCollisionShape(&bt_->empty);
    b.solids_.clear();
    return;
  }
  // Bullet removes a child by swapping the last one into its place; mirror that.
  b.compound_->removeChildShapeByIndex(index);
  const auto last = b.solids_.size() - 1;
  b.solids_[static_cast<std::size_t>(index)] = b.solids_[last];
  b.solids_.pop_back();
  // Removing index 0 from A, B, C leaves C, B, and C needs index 0 from now on. When the last
  // child itself was removed nothing has moved, which the size check catches.
  if (static_cast<std::size_t>(index) < b.solids_.size()) b.solids_[static_cast<std::size_t>(index)]->childIndex_ = index;
  b.dirty_ = true;
  structureDirty_ = true;
}

// Takes a collider out of both Bullet worlds before its shape, place or owner changes. The query
// object is kept for reuse while the static one is dropped, because Rebuild makes a new one if it
// is still wanted. A null broadphase handle means the object is in no world at present.
void PhysicsWorld::RemoveFromWorlds(Collider& c) {
  if (c.queryObject_ && c.queryObject_->getBroadphaseHandle()) bt_->query.removeCollisionObject(c.queryObject_.get());
  if (c.staticObject_ && c.staticObject_->getBroadphaseHandle()) {
    bt_->dynamics.removeCollisionObject(c.staticObject_.get());
  }
  c.staticObject_.reset();
  if (c.body_ && c.childIndex_ >= 0) RemoveChild(*c.body_, c);
}

void PhysicsWorld::RemoveFromWorld(Rigidbody& b) {
  if (b.inWorld_) bt_->dynamics.removeRigidBody(b.body_.get());
  b.inWorld_ = false;
}

// Forgets the pairs of a collider that leaves. No exit is sent for them, and if it returns while
// still touching, the pair counts as new and gets an enter notice.
void PhysicsWorld::DropPairs(const Collider& c) {
  const std::uint64_t id = c.GetInstanceID();
  for (PairList* list : {&triggerPairs_, &collisionPairs_}) {
    std::erase_if(*list, [id](const Pair& p) { return p.key.first == id || p.key.second == id; });
  }
}

// ---------------------------------------------------------------------------------------------------------
// Keeping Bullet in step with the scene

void PhysicsWorld::CheckLayers() {
  // The layer is read from the game object at each step and compared with the one the collider was
  // placed with; a difference leads to a new placement, so its pairs are filtered again.
  for (Collider* c : colliders_) {
    if (c->gameObject().layer != c->layer_ && !c->placeDirty_) {
      c->placeDirty_ = true;
      structureDirty_ = true;
    }
  }
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
  if (b.world_ == this) SyncBodyPose(b);
}

void PhysicsWorld::SyncBodyPose(Rigidbody& b) {
  const Transform& t = b.transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  // PostStep stores the pose it has written, so the world's own results do not come back here as
  // moves from outside.
  if (Same(p, b.cachedPosition_) && Same(q, b.cachedRotation_)) return;
  b.cachedPosition_ = p;
  b.cachedRotation_ = q;
  // A body that Bullet does not hold yet takes the cached pose when Rebuild creates it.
  if (!b.inWorld_) return;
  const btTransform pose = Pose(p, q);
  b.body_->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between this pose and the world pose.
  // Setting both turns the move into a jump without speed.
  b.body_->setInterpolationWorldTransform(pose);
  bt_->dynamics.updateSingleAabb(b.body_.get());
}

// A null pointer leaves that part of the pose as it is. The Transform is written first and then
// read back by SyncBody, so it stays the one source of the pose.
void PhysicsWorld::TeleportBody(Rigidbody& b, const Vector3* position, const Quaternion* rotation) {
  Transform& t = b.transform();
  if (position && rotation) t.SetPositionAndRotation(*position, *rotation);
  else if (position) t.SetPosition(*position);
  else if (rotation) t.SetRotation(*rotation);
  SyncBody(b);
}

void PhysicsWorld::Sync() {
  // Pairs that already exist were filtered with the old matrix; placing each collider again makes
  // Bullet drop and refilter them.
  if (PhysicsSettings::matrixVersion() != lastMatrix_) {
    lastMatrix_ = PhysicsSettings::matrixVersion();
    for (Collider* c : colliders_) c->placeDirty_ = true;
    structureDirty_ = true;
  }
  if (ownersDirty_ || Transform::hierarchyEpoch() != lastHierarchy_) {
    ownersDirty_ = false;
    lastHierarchy_ = Transform::hierarchyEpoch();
    RecomputeOwners();
  }
  // A pass can uncover more work: UpdatePose may find a new size, which needs a Rebuild, and
  // re-placing a collider of a body sets structureDirty_ again. The limit of three keeps the loop
  // finite.
  for (int pass = 0; pass < 3; ++pass) {
    const bool moved = Transform::changeEpoch() != lastEpoch_;
    // The cheap way out when nothing has changed, which matters because the queries call Sync each
    // time.
    if (!moved && !structureDirty_) return;
    lastEpoch_ = Transform::changeEpoch();
    // Bodies come before colliders, since a collider's pose within its body is computed from the
    // body's cached pose.
    for (Rigidbody* b : bodies_) SyncBodyPose(*b);
    if (structureDirty_) {
      structureDirty_ = false;
      // Colliders are rebuilt before bodies: doing so marks their body dirty and computes the
      // shape and local pose that the body's own rebuild then uses.
      for (Collider* c : colliders_) {
        if (c->placeDirty_ || c->shapeDirty_) Rebuild(*c);
      }
      bool anyBody = false;
      for (Rigidbody* b : bodies_) {
        if (b->dirty_) {
          b->solids_.clear();
          anyBody = true;
        }
      }
      if (anyBody) {
        // Refills the lists of the dirty bodies in registration order. Triggers are left out, so a
        // body with nothing but triggers ends up with the empty shape.
        for (Collider* c : colliders_) {
          if (c->body_ && c->body_->dirty_ && !c->isTrigger_) c->body_->solids_.push_back(c);
        }
        for (Rigidbody* b : bodies_) {
          if (b->dirty_) Rebuild(*b);
        }
      }
    }
    for (Collider* c : colliders_) UpdatePose(*c);
    if (!structureDirty_) return;  // a scale change asks for another pass
  }
}

// Places a collider afresh: out of both worlds, new shape if needed, then in again. Leaving first
// makes Bullet forget the old pairs and frees the shape from the body that uses it, so the shape
// can be replaced.
void PhysicsWorld::Rebuild(Collider& c) {
  RemoveFromWorlds(c);
  const Transform& t = c.transform();
  c.cachedPosition_ = t.position();
  c.cachedRotation_ = t.rotation();
  c.cachedScale_ = t.lossyScale();
  // The shape depends on the size of the scale and not on its sign, so mirroring a collider reuses
  // it.
  if (c.shapeDirty_ || !c.shape_ || !Same(Abs(c.cachedScale_), c.shapeScale_)) {
    c.shapeScale_ = Abs(c.cachedScale_);
    c.geometry_ = c.Geometry(c.shapeScale_);
    c.shape_ = MakeShape(c.geometry_);
    c.shape_->setUserPointer(&c);
    c.shapeDirty_ = false;
  }
  // The centre uses the signed scale, unlike the shape: a centre of (1,0,0) with scale (-2,1,1)
  // lies at (-2,0,0) from an unrotated object, while the geometry is built with a factor of 2.
  c.worldCenter_ = c.cachedPosition_ + c.cachedRotation_ * Vector3::Scale(c.cachedScale_, c.center_);
  // The layer and trigger state are copied because the pair filters read these copies; they stay
  // as they were when the pairs formed until the next Rebuild.
  c.layer_ = c.gameObject().layer;
  c.placedTrigger_ = c.isTrigger_;
  const btTransform frame = Pose(c.worldCenter_, c.cachedRotation_);

  if (!c.queryObject_) c.queryObject_ = std::make_unique<btCollisionObject>();
  btCollisionObject& q = *c.queryObject_;
  q.setCollisionShape(c.shape_.get());
  q.setWorldTransform(frame);
  q.setUserPointer(&c);
  q.setUserIndex(kQueryObject);
  q.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Colliders of bodies stay active so their trigger pairs are tested every step (sleeping or not);
  // static ones only ever pair with those.
  q.forceActivationState(c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  bt_->query.addCollisionObject(&q);
  // Counts static placements and restarts the wait, so FindTriggerPairs rebuilds the tree after a
  // batch is complete and not in the middle of it.
  if (!c.body_) {
    ++staticInsertions_;
    stepsSinceInsertion_ = 0;
  }

  // Solid colliders without a body get an object of their own in the dynamics world. Those of a
  // body take part through the body's shape, and triggers exist in the query world alone.
  if (!c.isTrigger_ && !c.body_) {
    c.staticObject_ = std::make_unique<btCollisionObject>();
    btCollisionObject& s = *c.staticObject_;
    s.setCollisionShape(c.shape_.get());
    s.setWorldTransform(frame);
    s.setUserPointer(&c);
    s.setUserIndex(kStaticObject);
    s.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Bullet multiplies the friction of the two sides; with the 0.5 that bodies get as well, a
    // contact has 0.25.
    s.setFriction(0.5);
    s.forceActivationState(ISLAND_SLEEPING);
    bt_->dynamics.addCollisionObject(&s, btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
  if (c.body_) {
    // Expresses the collider's centre and rotation in the body's frame, the form in which a
    // compound stores its children.
    const Quaternion inv = Quaternion::Inverse(c.body_->cachedRotation_);
    c.localInBody_ = inv * (c.worldCenter_ - c.body_->cachedPosition_);
    c.localRotationInBody_ = inv * c.cachedRotation_;
    c.body_->dirty_ = true;
    structureDirty_ = true;
  }
  c.placeDirty_ = false;
}

void PhysicsWorld::ApplyDamping(Rigidbody& b, float dt) {
  // Our drag divides the velocity by (1 + dt * drag) each step; Bullet multiplies by (1 - d)^dt.
  auto coefficient = [dt](float drag) {
    if (drag <= 0 || dt <= 0) return 0.0;
    // With drag 1 and a step of 0.02, keep is 1 / 1.02 = 0.9804; raised to the power 50 it is
    // about 0.3715, so the coefficient is about 0.6285, and Bullet's 0.3715^0.02 gives 0.9804
    // again. The result depends on dt, which is why Simulate applies the damping anew when the
    // step length changes.
    const double keep = 1.0 / (1.0 + static_cast<double>(dt) * drag);
    return std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0);
  };
  b.body_->setDamping(static_cast<btScalar>(coefficient(b.drag_)), static_cast<btScalar>(coefficient(b.angularDrag_)));
}

// Brings the Bullet body in line with the component: shape, mass, flags, gravity, constraints and
// damping. It is taken out of the world for this and added again at the end, so its pairs form
// anew. An existing body keeps its pose and, unless it is kinematic, its velocity.
void PhysicsWorld::Rebuild(Rigidbody& b) {
  RemoveFromWorld(b);
  // One collider at the body's origin is used as it is; anything else goes into a compound.
  const bool direct = b.solids_.size() == 1 && Near(b.solids_[0]->localInBody_, Vector3::zero(), 1e-6f) &&
                      Near(b.solids_[0]->localRotationInBody_, Quaternion::identity(), 1e-6f);
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &bt_->empty;
  if (direct) {
    shape = b.solids_[0]->shape_.get();
    b.solids_[0]->childIndex_ = 0;
  } else if (!b.solids_.empty()) {
    compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids_.size()));
    for (std::size_t i = 0; i < b.solids_.size(); ++i) {
      Collider& c = *b.solids_[i];
      compound->addChildShape(Pose(c.localInBody_, c.localRotationInBody_), c.shape_.get());
      c.childIndex_ = static_cast<int>(i);
    }
    shape = compound.get();
  }
  // Bullet reads a mass of zero as a body that cannot move, so a dynamic one gets at least a tiny
  // mass.
  const btScalar mass = std::max(b.mass_, 1e-7f);
  btVector3 inertia(0, 0, 0);
  // A lone collider uses the exact inertia of its shape, even if it sits in a compound; Bullet
  // estimates the inertia of a compound from its bounding box.
  if (b.solids_.size() == 1) {
    b.solids_[0]->shape_->calculateLocalInertia(mass, inertia);
  } else if (compound) {
    compound->calculateLocalInertia(mass, inertia);
  } else {
    // Without colliders there is no shape to derive inertia from, and zero would stop the body
    // from turning. A mass of 2 gives 0.2 about each axis.
    inertia = btVector3(1, 1, 1) * (mass * btScalar(0.1));
  }
  const bool fresh = !b.body_;
  if (fresh) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = 0.5;
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(kBodyObject);
    b.body_->setLinearVelocity(ToBt(b.velocity_));
    b.body_->setAngularVelocity(ToBt(b.angularVelocity_));
    const btTransform pose = Pose(b.cachedPosition_, b.cachedRotation_);
    b.body_->setWorldTransform(pose);
    b.body_->setInterpolationWorldTransform(pose);
  } else {
    b.body_->setCollisionShape(shape);
  }
  // The old compound is freed here, after the Bullet body has been given its new shape.
  b.compound_ = std::move(compound);
  btRigidBody& rb = *b.body_;
  // Only the kinematic flag is handled by hand: setMassProps sets Bullet's static flag for mass 0
  // and clears it otherwise.
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.isKinematic_) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity only while it is not asleep, so it is kept from
    // falling asleep.
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setCollisionFlags(flags);
    rb.setMassProps(mass, inertia);
    // A body that was kinematic still has deactivation disabled. An ordinary state change does not
    // override that, so the state is forced and the body can sleep again.
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
  }
  // Without this flag addRigidBody would replace the gravity set next with the world's, which is
  // zero.
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet turns the acceleration into a force using the current mass, so this has to follow
  // setMassProps.
  rb.setGravity(b.useGravity_ && !b.isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  const int k = b.constraints_;
  // A factor of 0 blocks an axis. Constraints of 84 = 4 + 16 + 64 give a linear factor of (1,0,1)
  // and an angular factor of (0,1,0): no travel along Y, and turning about Y only.
  rb.setLinearFactor(btVector3((k & 2) ? 0 : 1, (k & 4) ? 0 : 1, (k & 8) ? 0 : 1));
  rb.setAngularFactor(btVector3((k & 16) ? 0 : 1, (k & 32) ? 0 : 1, (k & 64) ? 0 : 1));
  rb.setSleepingThresholds(kSleepSpeed, kSleepSpeed);
  ApplyDamping(b, dampingStep_ > 0 ? dampingStep_ : Time::fixedDeltaTime());
  // Derives the world-space inertia from the mass and rotation set above, so it comes after both.
  rb.updateInertiaTensor();
  bt_->dynamics.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // A sleeping body would not react to new gravity, constraints or a lost collider until something
  // else woke it.
  if (!b.isKinematic_) rb.activate(true);
  b.inWorld_ = true;
  b.placedKinematic_ = b.isKinematic_;
  b.dirty_ = false;
}

// Follows a transform that moved without needing a new placement. Colliders still marked dirty are
// skipped, because Rebuild reads the pose itself.
void PhysicsWorld::UpdatePose(Collider& c) {
  if (c.placeDirty_ || !c.queryObject_) return;
  const Transform& t = c.transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  const Vector3 s = t.lossyScale();
  if (Same(p, c.cachedPosition_) && Same(q, c.cachedRotation_) && Same(s, c.cachedScale_)) return;
  // A different size needs a new shape. The cached pose stays as it was, and the next pass of Sync
  // does the rebuild.
  if (!Same(Abs(s), c.shapeScale_)) {
    c.shapeDirty_ = c.placeDirty_ = true;
    structureDirty_ = true;
    return;
  }
  c.cachedPosition_ = p;
  c.cachedRotation_ = q;
  c.cachedScale_ = s;
  c.worldCenter_ = p + q * Vector3::Scale(s, c.center_);
  const btTransform frame = Pose(c.worldCenter_, q);
  c.queryObject_->setWorldTransform(frame);
  bt_->query.updateSingleAabb(c.queryObject_.get());
  if (c.staticObject_) {
    c.staticObject_->setWorldTransform(frame);
    bt_->dynamics.updateSingleAabb(c.staticObject_.get());
  }
  // An index of zero or more marks a solid collider that is part of its body's shape. For a
  // trigger on a body, moving the query object was enough.
  if (c.body_ && c.childIndex_ >= 0) {
    Rigidbody& b = *c.body_;
    const Quaternion inv = Quaternion::Inverse(b.cachedRotation_);
    const Vector3 local = inv * (c.worldCenter_ - b.cachedPosition_);
    const Quaternion localRotation = inv * q;
    // When body and collider moved together their relative pose is unchanged but for rounding, and
    // the compound is left alone. Only a shift within the body gets past this test.
    if (!Near(local, c.localInBody_, kLocalPoseTolerance) ||
        !Near(localRotation, c.localRotationInBody_, kLocalPoseTolerance)) {
      c.localInBody_ = local;
      c.localRotationInBody_ = localRotation;
      if (b.compound_) {
        b.compound_->updateChildTransform(c.childIndex_, Pose(local, localRotation), true);
        if (b.inWorld_) bt_->dynamics.updateSingleAabb(b.body_.get());
      } else {
        b.dirty_ = true;  // the collider moved off the body's origin: it needs a compound now
        structureDirty_ = true;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
  if (Physics::autoSimulation) Simulate(fixedDeltaTime);
}

// Runs one step in a fixed order: scene into Bullet, step, Bullet into scene. The second Sync
// moves the query objects to the new poses, so triggers are judged where things now are. Notices
// go out last, when both pair lists are complete.
void PhysicsWorld::Simulate(float dt) {
  if (dispatching_) {
    Log::Error("Physics.Simulate cannot be called from a trigger or collision notice");
    return;
  }
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  if (dt != dampingStep_) {
    dampingStep_ = dt;
    for (Rigidbody* b : bodies_) {
      if (b->inWorld_) ApplyDamping(*b, dt);
    }
  }
  CheckLayers();
  Sync();
  PreStep(dt);
  // Zero substeps selects Bullet's variable step: it advances once by exactly dt and keeps no
  // remainder for later.
  bt_->dynamics.stepSimulation(dt, 0, dt);
  PostStep(dt);
  Sync();
  PairList triggers = FindTriggerPairs();
  PairList collisions = FindCollisionPairs(contacts_);
  Dispatch(triggers, collisions, contacts_);
}

void PhysicsWorld::PreStep(float /*dt*/) {
  for (Rigidbody* b : bodies_) {
    if (!b->inWorld_) continue;
    btRigidBody& rb = *b->body_;
    if (b->isKinematic_) {
      // The interpolation pose still holds the last step's pose, so Bullet derives the sweep velocity.
      rb.setWorldTransform(Pose(b->movePosition_.value_or(b->cachedPosition_),
                                b->moveRotation_.value_or(b->cachedRotation_)));
      continue;
    }
    // For a dynamic body a requested move is a jump before the step; a part that was not requested
    // keeps its cached value. The body is woken so that it reacts to its new surroundings.
    if (b->movePosition_ || b->moveRotation_) {
      const btTransform pose = Pose(b->movePosition_.value_or(b->cachedPosition_),
                                    b->moveRotation_.value_or(b->cachedRotation_));
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      bt_->dynamics.updateSingleAabb(&rb);
      rb.activate(true);
    }
    // Kept for PostStep, which uses it to hold frozen axes in place and to tell whether the body
    // really moved.
    b->preStepPosition_ = FromBt(rb.getWorldTransform().getOrigin());
    b->preStepRotation_ = FromBt(rb.getWorldTransform().getRotation());
  }
  SeparateCoincidentBodies();
}

void PhysicsWorld::SeparateCoincidentBodies() {
  // Bullet cannot tell which way to push two bodies whose shapes sit exactly on top of each other and
  // may leave them overlapping for good. Move all but the first of such a group by a tiny, fixed amount
  // along the body's free axes; the direction comes from its registration order, so runs repeat.
  std::vector<Rigidbody*> awake;
  for (Rigidbody* b : bodies_) {
    if (b->inWorld_ && !b->isKinematic_ && !b->solids_.empty() &&
        b->body_->getActivationState() != ISLAND_SLEEPING) {
      awake.push_back(b);
    }
  }
  if (awake.size() < 2) return;
  auto origin = [](const Rigidbody* b) { return b->body_->getWorldTransform().getOrigin(); };
  // Brings equal origins next to each other without comparing every body with every other; the
  // stable sort leaves bodies at the same spot in registration order.
  std::stable_sort(awake.begin(), awake.end(), [&](const Rigidbody* a, const Rigidbody* b) {
    const btVector3 pa = origin(a), pb = origin(b);
    if (pa.x() != pb.x()) return pa.x() < pb.x();
    if (pa.y() != pb.y()) return pa.y() < pb.y();
    return pa.z() < pb.z();
  });
  for (std::size_t i = 1; i < awake.size(); ++i) {
    if (origin(awake[i]) != origin(awake[i - 1])) continue;
    Rigidbody& b = *awake[i];
    int free[3], count = 0;
    for (int axis = 0; axis < 3; ++axis) {
      // Shifting 2 by the axis gives 2, 4 and 8, the three position flags, so the nudge keeps to
      // the axes that may move. A body with all three frozen is left where it is.
      if (!(b.constraints_ & (2 << axis))) free[count++] = axis;
    }
    if (count == 0) continue;
    // The golden angle spreads successive indices over different directions. Index 1 gives about
    // 4.80 radians, cosine 0.087 and sine -0.996, so with Z frozen the body moves by roughly
    // (0.0001, -0.001, 0).
    const double angle = 2.399963229728653 * static_cast<double>(b.worldIndex_ + 1);  // golden angle
    btVector3 offset(0, 0, 0);
    offset[free[0]] = static_cast<btScalar>(std::cos(angle));
    if (count > 1) offset[free[1]] = static_cast<btScalar>(std::sin(angle));
    if (count > 2) offset[free[2]] = static_cast<btScalar>(0.5 * std::cos(angle * 0.5));
    offset = offset.normalized() * kCoincidentNudge;
    btTransform pose = b.body_->getWorldTransform();
    pose.setOrigin(pose.getOrigin() + offset);
    b.body_->setWorldTransform(pose);
    b.body_->setInterpolationWorldTransform(pose);
    bt_->dynamics.updateSingleAabb(b.body_.get());
  }
}

void PhysicsWorld::PostStep(float dt) {
  // The distance covered in one step at the sleep speed: 0.1 * 0.02 = 0.002 units for a step of
  // 0.02.
  const float moveLimit = kSleepSpeed * dt;
  for (Rigidbody* b : bodies_) {
    if (!b->inWorld_) continue;
    btRigidBody& rb = *b->body_;
    Transform& t = b->transform();
    if (b->isKinematic_) {
      if (b->movePosition_ || b->moveRotation_) {
        // A kinematic body ends exactly on its requested target, and its transform is written only
        // if there was one. The target is used up by this step.
        const Vector3 p = b->movePosition_.value_or(b->cachedPosition_);
        const Quaternion q = b->moveRotation_.value_or(b->cachedRotation_);
        t.SetPositionAndRotation(p, q);
        // Read back from the transform, because the setter may store a slightly different value,
        // and SyncBodyPose would take the difference for a move from outside.
        b->cachedPosition_ = t.position();
        b->cachedRotation_ = t.rotation();
      }
      b->movePosition_.reset();
      b->moveRotation_.reset();
      continue;
    }
    b->movePosition_.reset();
    b->moveRotation_.reset();
    // A sleeping body has not moved, so its transform already agrees.
    if (rb.getActivationState() == ISLAND_SLEEPING) continue;
    Vector3 p = FromBt(rb.getWorldTransform().getOrigin());
    Quaternion q = FromBt(rb.getWorldTransform().getRotation());
    const int k = b->constraints_;
    if (k) {
      btVector3 v = rb.getLinearVelocity(), w = rb.getAngularVelocity();
      for (int axis = 0; axis < 3; ++axis) {
        // Puts a frozen axis back to its value before the step and removes its speed, so small
        // errors cannot add up over many steps.
        if (k & (2 << axis)) {
          p[axis] = b->preStepPosition_[axis];
          v[axis] = 0;
        }
        if (k & (16 << axis)) w[axis] = 0;
      }
      // A quaternion cannot be restored one axis at a time, so the old rotation returns only when
      // all three flags (16 + 32 + 64 = 112) are set. With fewer, stopping the spin about the
      // frozen axes has to do.
      if ((k & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation) q = b->preStepRotation_;
      rb.setLinearVelocity(v);
      rb.setAngularVelocity(w);
      const btTransform pose = Pose(p, q);
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
    }
    // Bullet judges sleep by velocity alone, but overlaps are pushed apart without velocity: a body that
    // still moves may not fall asleep.
    if ((p - b->preStepPosition_).sqrMagnitude() > moveLimit * moveLimit ||
        !Near(q, b->preStepRotation_, moveLimit * 0.5f)) {
      // Restarts the sleep countdown. The rotation limit is half the distance limit because a
      // small turn changes a quaternion's components by about half its angle: 0.002 radians shows
      // up as 0.001.
      rb.setDeactivationTime(0);
      if (rb.getActivationState() == WANTS_DEACTIVATION) rb.setActivationState(ACTIVE_TAG);
    }
    // A body at rest leaves its transform untouched, so it does not look changed to the rest of
    // the program.
    if (!Same(p, b->cachedPosition_) || !Same(q, b->cachedRotation_)) {
      t.SetPositionAndRotation(p, q);
      b->cachedPosition_ = t.position();
      b->cachedRotation_ = t.rotation();
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Pairs and notices

bool PhysicsWorld::ShapesMeet(const void* colliderA, const void* colliderB) {
  const auto* a = static_cast<const Collider*>(colliderA);
  const auto* b = static_cast<const Collider*>(colliderB);
  // Shapes without a collider, such as the empty shape, have no layer to check and are let
  // through.
  if (!a || !b) return true;
  return PhysicsSettings::LayersCollide(a->layer_, b->layer_);
}

// A pair counts if at least one side is a trigger, at least one side has a body, the two do not
// share that body, and their layers collide. Two static colliders therefore give no notice,
// however they overlap. The values read are those from the last placement.
bool PhysicsWorld::WantsTriggerPair(const Collider& a, const Collider& b) {
  if (!a.placedTrigger_ && !b.placedTrigger_) return false;
  if (!a.body_ && !b.body_) return false;
  if (a.body_ == b.body_) return false;
  return PhysicsSettings::LayersCollide(a.layer_, b.layer_);
}

namespace {
// Puts the smaller id first, so a pair has one key whichever side is named first: ids 7 and 3 give
// (3, 7) in both orders.
std::pair<std::uint64_t, std::uint64_t> KeyOf(const Collider& a, const Collider& b) {
  const std::uint64_t ia = a.GetInstanceID(), ib = b.GetInstanceID();
  return ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia);
}

template <class List>
bool Contains(const List& sorted, const std::pair<std::uint64_t, std::uint64_t>& key) {
  // A binary search, so the list must be sorted by key; both Find methods return their lists that
  // way.
  auto it = std::lower_bound(sorted.begin(), sorted.end(), key, [](const auto& p, const auto& k) { return p.key < k; });
  return it != sorted.end() && it->key == key;
}

template <class List>
void SortUnique(List& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  list.erase(std::unique(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.key == y.key; }),
             list.end());
}
}  // namespace

// Runs Bullet's narrow phase on the query world, without any dynamics, and returns the touching
// pairs sorted by key and without duplicates.
PhysicsWorld::PairList PhysicsWorld::FindTriggerPairs() {
  PairList now;
  bt_->query.performDiscreteCollisionDetection();
  // Static colliders settle into the query broadphase's fixed tree one by one, which leaves it lopsided
  // for rays: rebuild it once a batch of them has settled (a few steps after the last came in).
  if (staticInsertions_ >= kRebalanceAfter && ++stepsSinceInsertion_ >= 3) {
    staticInsertions_ = 0;
    bt_->queryBroadphase.optimize();
  }
  btDispatcher& d = bt_->queryDispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    bool touching = false;
    // Bullet also keeps points for shapes that are merely close, with a positive distance; a pair
    // counts from the first point at zero or below.
    for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= 0;
    if (!touching) continue;
    auto* c0 = static_cast<Collider*>(m->getBody0()->getUserPointer());
    auto* c1 = static_cast<Collider*>(m->getBody1()->getUserPointer());
    if (!WantsTriggerPair(*c0, *c1)) continue;
    // Puts a and b in the order of the key, so a pair has the same sides from step to step.
    if (c0->GetInstanceID() > c1->GetInstanceID()) std::swap(c0, c1);
    now.push_back({KeyOf(*c0, *c1), Ref<Collider>(c0), Ref<Collider>(c1)});
  }
  SortUnique(now);
  return now;
}

// Reads the contact points the last step left in the dynamics world. It fills contacts, sorted by
// pair, and returns one entry for each pair, also sorted.
PhysicsWorld::PairList PhysicsWorld::FindCollisionPairs(std::vector<Contact>& contacts) {
  // Finds the collider behind a Bullet object. For a compound the contact's index is the child
  // number, which matches solids_ because RemoveChild and Rebuild keep the two in the same order.
  // A body using one shape directly has no child number, so its single collider is taken.
  auto colliderOf = [](const btCollisionObject* o, int index) -> Collider* {
    if (o->getUserIndex() == kStaticObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
    if (index >= 0 && index < static_cast<int>(b->solids_.size())) return b->solids_[static_cast<std::size_t>(index)];
    return b->solids_.size() == 1 ? b->solids_[0] : nullptr;
  };
  contacts.clear();
  btDispatcher& d = bt_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* c0 = colliderOf(m->getBody0(), pt.m_index0);
      Collider* c1 = colliderOf(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool swapped = c0->GetInstanceID() > c1->GetInstanceID();
      Collider* a = swapped ? c1 : c0;
      Collider* b = swapped ? c0 : c1;
      // Bullet's normal points from body 1 toward body 0.
      const Vector3 toBody0 = FromBt(pt.m_normalWorldOnB);
      // The midpoint between the two surfaces, which lie a little apart or inside each other.
      const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      // The normal has to point from b toward a, a being the side with the smaller id. If body 0
      // has id 9 and body 1 has id 4, then a is body 1 and Bullet's normal is turned round.
      contacts.push_back({KeyOf(*a, *b), a, b, {point, swapped ? -toBody0 : toBody0, static_cast<float>(pt.getDistance()), a, b}});
    }
  }
  std::stable_sort(contacts.begin(), contacts.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
  PairList now;
  for (const Contact& c : contacts) {
    // As contacts are sorted, those of one pair stand together, and a new entry is needed only
    // when the key changes.
    if (now.empty() || now.back().key != c.key) now.push_back({c.key, Ref<Collider>(c.a), Ref<Collider>(c.b)});
  }
  return now;
}

// Describes the other side from the point of view of self; Dispatch calls it once for each
// direction. Colliders without a body count as standing still, and only linear velocity goes into
// the relative velocity.
Collision PhysicsWorld::Describe(Collider& self, Collider& other) const {
  auto velocityOf = [](const Collider& c) {
    return c.body_ && c.body_->body_ ? FromBt(c.body_->body_->getLinearVelocity()) : Vector3::zero();
  };
  Collision out;
  out.collider = &other;
  out.rigidbody = other.body_;
  out.transform = other.body_ ? &other.body_->transform() : &other.transform();
  out.gameObject = &out.transform->gameObject();
  out.relativeVelocity = velocityOf(other) - velocityOf(self);
  return out;
}

// Compares this step's pairs with the remembered ones: those only in the old list give an exit,
// those only in the new one an enter, and triggers in both a stay. Delivery starts after the whole
// list is built, with trigger notices ahead of collision notices and exits ahead of enters within
// each kind.
void PhysicsWorld::Dispatch(PairList& triggers, PairList& collisions, const std::vector<Contact>& contacts) {
  // Notices are worked out first and carry their own copies: handlers may switch colliders off or on,
  // move bodies and destroy objects while the list is delivered.
  struct Notice {
    int kind;
    Ref<Collider> a, b;
    Collision ca, cb;
  };
  std::vector<Notice> notices;
  for (const Pair& p : triggerPairs_) {
    if (!Contains(triggers, p.key)) notices.push_back({kTriggerExit, p.a, p.b, {}, {}});
  }
  for (const Pair& p : triggers) {
    notices.push_back({Contains(triggerPairs_, p.key) ? kTriggerStay : kTriggerEnter, p.a, p.b, {}, {}});
  }
  for (const Pair& p : collisionPairs_) {
    // Describe needs both colliders, so a collision pair with a destroyed side is dropped here;
    // for triggers that check waits until delivery.
    if (Contains(collisions, p.key) || !p.a || !p.b) continue;
    notices.push_back({kCollisionExit, p.a, p.b, Describe(*p.a, *p.b), Describe(*p.b, *p.a)});
  }
  for (const Pair& p : collisions) {
    if (Contains(collisionPairs_, p.key)) continue;
    Notice n{kCollisionEnter, p.a, p.b, Describe(*p.a, *p.b), Describe(*p.b, *p.a)};
    // Jumps to the pair's first contact, which works because contacts is sorted by the same key;
    // the loop then reads on until the key changes.
    auto it = std::lower_bound(contacts.begin(), contacts.end(), p.key,
                               [](const Contact& c, const PairKey& k) { return c.key < k; });
    for (; it != contacts.end() && it->key == p.key; ++it) {
      n.ca.contacts.push_back(it->point);
      ContactPoint mirrored = it->point;
      // The second receiver sees the same contact from its own side, so the normal turns round and
      // the two colliders trade places.
      mirrored.normal = -mirrored.normal;
      std::swap(mirrored.thisCollider, mirrored.otherCollider);
      n.cb.contacts.push_back(mirrored);
    }
    notices.push_back(std::move(n));
  }
  // The new pairs are stored before delivery. If a handler unregisters a collider, DropPairs then
  // edits the current lists and its removal is not overwritten afterwards.
  triggerPairs_.swap(triggers);
  collisionPairs_.swap(collisions);
  if (notices.empty()) return;
  dispatching_ = true;
  for (Notice& n : notices) {
    Collider* a = n.a.Get();
    Collider* b = n.b.Get();
    // An earlier handler may have destroyed or unregistered either side, in which case the notice
    // is dropped. The check is made again before the second send, because the first may have done
    // the same.
    if (!a || !b || a->world_ != this || b->world_ != this) continue;
    Send(*a, *b, n.kind, &n.ca);
    a = n.a.Get();
    b = n.b.Get();
    if (!a || !b || a->world_ != this || b->world_ != this) continue;
    Send(*b, *a, n.kind, &n.cb);
  }
  dispatching_ = false;
}

// Delivers a notice to the components on the collider's own object and, if it is a different one,
// on the object of its body.
void PhysicsWorld::Send(Collider& self, Collider& other, int kind, Collision* collision) {
  GameObject& own = self.gameObject();
  GameObject* bodyObject = self.body_ ? &self.body_->gameObject() : nullptr;
  // The receivers are collected as Refs beforehand, because a handler may add, remove or destroy
  // components while the loop runs.
  std::vector<Ref<Component>> targets;
  for (const auto& c : own.components()) targets.emplace_back(c.get());
  if (bodyObject && bodyObject != &own) {
    for (const auto& c : bodyObject->components()) targets.emplace_back(c.get());
  }
  Ref<Collider> otherRef(&other);
  static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit", "OnCollisionEnter",
                                           "OnCollisionExit"};
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    Collider* o = otherRef.Get();
    // Once the other collider is gone there is nothing left to pass on, so the remaining receivers
    // are skipped.
    if (!o) return;
    if (!c || !c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
    Runtime::Guarded(kNames[kind], c, [&] {
      switch (kind) {
        case kTriggerEnter: c->OnTriggerEnter(*o); break;
        case kTriggerStay: c->OnTriggerStay(*o); break;
        case kTriggerExit: c->OnTriggerExit(*o); break;
        case kCollisionEnter: {
          // Each handler gets its own copy, so what one changes in it does not reach the next.
          Collision copy = *collision;
          c->OnCollisionEnter(copy);
          break;
        }
        case kCollisionExit: {
          Collision copy = *collision;
          c->OnCollisionExit(copy);
          break;
        }
        default: break;
      }
    });
  }
}

// ---------------------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::PassesQuery(const Collider& c, int mask, QueryTriggerInteraction triggers) const {
  const int layer = c.gameObject().layer;
  // The range check comes first, because shifting by a negative or too large amount is undefined.
  // A mask of 8 has bit 3 set and so lets through layer 3 alone.
  if (layer < 0 || layer >= LayerMask::kLayerCount || !((static_cast<unsigned>(mask) >> layer) & 1u)) return false;
  // Uses the live trigger state, where the pair filters use the copy made at placement.
  if (c.isTrigger_) {
    if (triggers == QueryTriggerInteraction::Ignore) return false;
    if (triggers == QueryTriggerInteraction::UseGlobal && !Physics::queriesHitTriggers) return false;
  }
  return true;
}

RaycastHit PhysicsWorld::MakeHit(Collider& c, const Vector3& point, const Vector3& normal, float distance) const {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.collider = &c;
  h.rigidbody = c.body_;
  h.transform = c.body_ ? &c.body_->transform() : &c.transform();
  return h;
}

namespace {
void SortHits(std::vector<RaycastHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    // Equal distances are ordered by id, so the result does not depend on the order in which the
    // tree yields its candidates.
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
}
void SortColliders(std::vector<Collider*>& cs) {
  std::sort(cs.begin(), cs.end(), [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  // OverlapBox can report a collider once for each contact point; sorting by id puts the repeats
  // together so they can be removed.
  cs.erase(std::unique(cs.begin(), cs.end()), cs.end());
}
}  // namespace

std::vector<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              int mask, QueryTriggerInteraction triggers, bool all) {
  // A ray is a sphere of radius 0. RayShape then uses the plain box, and the hit point needs no
  // correction.
  return SphereCast(origin, 0, direction, maxDistance, mask, triggers, all);
}

// Collects candidates from the tree with boxes grown by the radius, tests each one exactly in its
// own frame, and returns the hits sorted by distance. Without all, just the nearest remains.
std::vector<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance, int mask, QueryTriggerInteraction triggers,
                                                 bool all) {
  std::vector<RaycastHit> hits;
  const float length = direction.magnitude();
  // A direction too short to normalise, a distance that is not positive and a negative radius give
  // no hits; the negated comparisons catch NaN too.
  if (!(length > 1e-12f) || !(maxDistance > 0) || radius < 0) return hits;
  // Objects may have moved since the last step; this brings the query world up to date first.
  Sync();
  const Vector3 dir = direction / length;
  const float distance = std::min(maxDistance, kMaxQueryDistance);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  CandidateRay candidates(from, to, bt_->candidates);
  bt_->queryBroadphase.rayTest(from, to, candidates, btVector3(-radius, -radius, -radius),
                               btVector3(radius, radius, radius));
  for (const btCollisionObject* o : candidates.found) {
    if (o->getUserIndex() != kQueryObject) continue;
    auto* c = static_cast<Collider*>(o->getUserPointer());
    if (!PassesQuery(*c, mask, triggers)) continue;
    // In the collider's frame the shape is centred and aligned with the axes. Its scale is already
    // part of geometry_, so distances stay in world units.
    const Vector3 localOrigin = Unrotate(c->cachedRotation_, origin - c->worldCenter_);
    if (DistanceTo(c->geometry_, localOrigin) <= radius) {
      // Already inside (a ray) or overlapping (a sphere) at the start.
      if (radius > 0 && all) hits.push_back(MakeHit(*c, Vector3::zero(), -dir, 0));
      continue;
    }
    const auto hit = RayShape(c->geometry_, localOrigin, Unrotate(c->cachedRotation_, dir), radius);
    if (!hit || hit->t > distance) continue;
    const Vector3 normal = Rotate(c->cachedRotation_, hit->normal);
    // The value t locates the sphere's centre, and the contact lies one radius from it against the
    // normal. A sphere of radius 0.5 going from z = -5 to a face at z = -1 stops at t = 3.5 with
    // its centre at -1.5, so the point is at -1.5 + 0.5 = -1.
    hits.push_back(MakeHit(*c, origin + dir * hit->t - normal * radius, normal, hit->t));
  }
  SortHits(hits);
  if (!all && hits.size() > 1) hits.resize(1);
  return hits;
}

// Returns the colliders within radius of the centre, ordered by id. A radius of 0 is allowed and
// tests a single point.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int mask,
                                                   QueryTriggerInteraction triggers, bool firstOnly) {
  std::vector<Collider*> out;
  if (radius < 0) return out;
  Sync();
  CandidateBox candidates(bt_->candidates);
  const btVector3 r(radius, radius, radius);
  bt_->queryBroadphase.aabbTest(ToBt(center) - r, ToBt(center) + r, candidates);
  for (const btCollisionObject* o : candidates.found) {
    if (o->getUserIndex() != kQueryObject) continue;
    auto* c = static_cast<Collider*>(o->getUserPointer());
    if (!PassesQuery(*c, mask, triggers)) continue;
    const Vector3 local = Unrotate(c->cachedRotation_, center - c->worldCenter_);
    // The tree compares bounding boxes, so a candidate near a corner of the search box can still
    // be out of reach.
    if (DistanceTo(c->geometry_, local) > radius) continue;
    out.push_back(c);
    // Returns whichever match the tree yields first, not the nearest; that is enough to answer
    // whether there is one.
    if (firstOnly) return out;
  }
  SortColliders(out);
  return out;
}

// Leaves the exact test to Bullet, since a rotated box against the other shapes has no closed form
// here. The probe is not added to the world, so it forms no lasting pairs.
std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, int mask,
                                                QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  Sync();
  ColliderGeometry g;
  // Negative extents count by their size, and flat ones get a minimal thickness so that the box
  // keeps a volume.
  g.halfExtents = Vector3::Max(Abs(halfExtents), Vector3(1e-4f, 1e-4f, 1e-4f));
  std::unique_ptr<btCollisionShape> shape = MakeShape(g);
  btCollisionObject probe;
  probe.setCollisionShape(shape.get());
  probe.setWorldTransform(Pose(center, rotation));

  struct Callback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*>* out;
    // Replaces Bullet's group and mask test, so that colliders failing the layer or trigger rules
    // are dropped before the costly narrow phase.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o->getUserIndex() == kQueryObject &&
             world->PassesQuery(*static_cast<const Collider*>(o->getUserPointer()), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet also reports points at which the shapes are close but still apart; those are not
      // overlaps.
      if (cp.getDistance() > 0) return 0;
      // Bullet may pass the two objects in either order. The probe was not given the query index,
      // so the object that has it is the collider.
      const btCollisionObject* other = w0->getCollisionObject()->getUserIndex() == kQueryObject
                                           ? w0->getCollisionObject()
                                           : w1->getCollisionObject();
      out->push_back(static_cast<Collider*>(other->getUserPointer()));
      return 0;
    }
  } callback;
  callback.world = this;
  callback.mask = mask;
  callback.triggers = triggers;
  callback.out = &out;
  bt_->query.contactTest(&probe, callback);
  SortColliders(out);
  return out;
}
