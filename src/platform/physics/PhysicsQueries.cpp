// The physics world's queries: rays, sphere casts and overlaps. The broadphase of the query world picks
// the candidates; the exact geometry of CastGeometry.h decides.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/CastGeometry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace physics_detail;

namespace {
// Answers rays, sphere casts and overlaps against the query world. Before searching, a query calls
// Sync so that the poses and boxes it reads are current; then the broadphase offers candidates,
// PassesQuery applies layer and trigger rules, and geometry decides. Rays and spheres are tested
// in the collider's own frame, while OverlapBox leaves the test to Bullet. Full result lists are
// sorted, so they do not depend on tree order. The candidate list and ray stack belong to the
// backend and are reused, so one query must finish before the next begins.
constexpr float kMaxQueryDistance = 1e5f;
constexpr float kSameDistance = 1e-4f;

// For a unit quaternion x = y = z = 0 leaves w at 1 or -1, and both mean no rotation, so w need
// not be looked at.
bool IsIdentity(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }
Vector3 Rotate(const Quaternion& q, const Vector3& v) { return IsIdentity(q) ? v : q * v; }
Vector3 Unrotate(const Quaternion& q, const Vector3& v) { return IsIdentity(q) ? v : Quaternion::Inverse(q) * v; }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

struct CandidateBox : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*>& found;
  explicit CandidateBox(std::vector<const btCollisionObject*>& buffer) : found(buffer) { found.clear(); }
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};
}  // namespace

bool PhysicsWorld::PassesQuery(const Collider& c, int mask, QueryTriggerInteraction triggers) const {
  const int layer = c.gameObject().layer;
  // The range test comes first because shifting by a negative or too large count is undefined. A
  // mask of 4 lets through layer 2 alone.
  if (layer < 0 || layer >= LayerMask::kLayerCount || !((static_cast<unsigned>(mask) >> layer) & 1u)) return false;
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
// Sorting by id also puts repeats side by side for unique; OverlapBox adds a collider once per
// contact point.
void SortColliders(std::vector<Collider*>& cs) {
  std::sort(cs.begin(), cs.end(), [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  cs.erase(std::unique(cs.begin(), cs.end()), cs.end());
}
}  // namespace

namespace {
/// Walks the boxes of one tree of the query broadphase that a ray (grown by `grow` on every side) enters
/// before `reach`, nearer boxes first, and hands each leaf's object to `visit`. The visitor may shorten
/// `reach` as it finds hits, which skips every box that starts beyond the nearest hit so far.
template <class Visit>
void WalkRay(const btDbvt& tree, const btVector3& from, const btVector3& inverseDirection, const unsigned signs[3],
             const btVector3& grow, float& reach, std::vector<std::pair<const btDbvtNode*, float>>& stack,
             Visit&& visit) {
  if (!tree.m_root) return;
  auto enters = [&](const btDbvtNode* node, btScalar& at) {
    // Growing the box by the sphere's radius lets a plain ray stand for the sphere. Near corners
    // this takes in too much, which the exact test puts right.
    const btVector3 bounds[2] = {node->volume.Mins() - grow, node->volume.Maxs() + grow};
    if (!btRayAabb2(from, inverseDirection, signs, bounds, at, 0, reach)) return false;
    // Starting inside the box gives a negative entry, which is brought up to 0.
    at = std::max(at, btScalar(0));
    return true;
  };
  stack.clear();
  btScalar at;
  if (enters(tree.m_root, at)) stack.emplace_back(tree.m_root, at);
  while (!stack.empty()) {
    const auto [node, entry] = stack.back();
    stack.pop_back();
    // `reach` may have shrunk since the push: a box entered at 8 is skipped once a hit at 5 is
    // known.
    if (entry > reach) continue;
    if (node->isleaf()) {
      visit(static_cast<const btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject));
      continue;
    }
    btScalar t0, t1;
    const bool in0 = enters(node->childs[0], t0), in1 = enters(node->childs[1], t1);
    // The nearer child goes on top, so it is walked first.
    if (in0 && in1 && t0 < t1) {
      stack.emplace_back(node->childs[1], t1);
      stack.emplace_back(node->childs[0], t0);
    } else {
      if (in0) stack.emplace_back(node->childs[0], t0);
      if (in1) stack.emplace_back(node->childs[1], t1);
    }
  }
}

bool Before(const RaycastHit& a, const RaycastHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->GetInstanceID() < b.collider->GetInstanceID();
}
}  // namespace

// Shared by both sphere casts. `found` gets hits in tree order, not by distance, together with
// `reach`, which it may lower to prune the rest of the walk; `startOverlaps` decides whether a
// sphere reports what it touches at the start.
template <class Found>
void PhysicsWorld::Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                        QueryTriggerInteraction triggers, bool startOverlaps, Found&& found) {
  const float length = direction.magnitude();
  // Written as negations so that a NaN length or distance fails too. The direction need not be a
  // unit vector, but one of almost no length has no heading and finds nothing.
  if (!(length > 1e-12f) || !(maxDistance > 0) || radius < 0) return;
  Sync();
  const Vector3 dir = direction / length;
  float reach = std::min(maxDistance, kMaxQueryDistance);
  const btVector3 from = ToBt(origin), unit = ToBt(dir);
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    // An axis the ray does not move along gets a huge number in place of infinity, since 0 times
    // infinity in the box test would give NaN.
    inverse[i] = unit[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[i];
    signs[i] = inverse[i] < 0;
  }
  const btVector3 grow(radius, radius, radius);
  auto visit = [&](const btCollisionObject* o) {
    if (o->getUserIndex() != kQueryObject) return;
    auto* c = static_cast<Collider*>(o->getUserPointer());
    if (!PassesQuery(*c, mask, triggers)) return;
    // In the collider's frame its shape sits unrotated at the origin, so the geometry functions
    // need no pose.
    const Vector3 localOrigin = Unrotate(c->cachedRotation_, origin - c->worldCenter_);
    if (DistanceTo(c->geometry_, localOrigin) <= radius) {
      // Already inside (a ray) or overlapping (a sphere) at the start: only a sphere cast for every hit
      // reports it, at distance 0.
      if (startOverlaps && radius > 0) found(MakeHit(*c, Vector3::zero(), -dir, 0), reach);
      return;
    }
    const auto hit = RayShape(c->geometry_, localOrigin, Unrotate(c->cachedRotation_, dir), radius);
    if (!hit || hit->t > reach) return;
    const Vector3 normal = Rotate(c->cachedRotation_, hit->normal);
    // The sphere's centre stops at distance t and the contact lies one radius beyond, against the
    // normal. From x = 0 along x with radius 0.5 and a wall at 5, t is 4.5, the normal is (-1, 0,
    // 0) and the point's x is 4.5 + 0.5 = 5.
    found(MakeHit(*c, origin + dir * hit->t - normal * radius, normal, hit->t), reach);
  };
  // The broadphase keeps moving and settled objects in two trees. `reach` carries over, so a hit
  // in the first shortens the walk of the second.
  for (const btDbvt& tree : backend_->queryBroadphase.m_sets) {
    WalkRay(tree, from, inverse, signs, grow, reach, backend_->rayStack, visit);
  }
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, int mask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  Cast(origin, radius, direction, maxDistance, mask, triggers, true,
       [&](const RaycastHit& h, float&) { hits.push_back(h); });
  std::sort(hits.begin(), hits.end(), Before);
  return hits;
}

bool PhysicsWorld::SphereCastFirst(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                   int mask, QueryTriggerInteraction triggers, RaycastHit& first) {
  bool any = false;
  Cast(origin, radius, direction, maxDistance, mask, triggers, false, [&](const RaycastHit& h, float& reach) {
    if (any && !Before(h, first)) return;
    first = h;
    any = true;
    // Boxes entered beyond this hit cannot hold a nearer one; one at the same distance may still win on
    // its id, so the walk keeps a hair beyond it.
    reach = h.distance + kSameDistance;
  });
  return any;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int mask,
                                                   QueryTriggerInteraction triggers, bool firstOnly) {
  std::vector<Collider*> out;
  if (radius < 0) return out;
  Sync();
  CandidateBox candidates(backend_->candidates);
  const btVector3 r(radius, radius, radius);
  backend_->queryBroadphase.aabbTest(ToBt(center) - r, ToBt(center) + r, candidates);
  for (const btCollisionObject* o : candidates.found) {
    if (o->getUserIndex() != kQueryObject) continue;
    auto* c = static_cast<Collider*>(o->getUserPointer());
    if (!PassesQuery(*c, mask, triggers)) continue;
    const Vector3 local = Unrotate(c->cachedRotation_, center - c->worldCenter_);
    // The boxes overlap, but the shapes may not: a centre 0.9 past a box corner on two axes is
    // about 1.27 away, outside a radius of 1.
    if (DistanceTo(c->geometry_, local) > radius) continue;
    out.push_back(c);
    if (firstOnly) return out;
  }
  SortColliders(out);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, int mask,
                                                QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  Sync();
  ColliderGeometry g;
  // Negative sizes are taken as positive and flat ones get a little thickness: (-2, 0, 1) becomes
  // (2, 0.0001, 1).
  g.halfExtents = Vector3::Max(Abs(halfExtents), Vector3(1e-4f, 1e-4f, 1e-4f));
  std::unique_ptr<btCollisionShape> shape = MakeShape(g);
  // Never added to the world, and its user index is left unset; addSingleResult relies on that to
  // tell it from the collider, which may come on either side.
  btCollisionObject probe;
  probe.setCollisionShape(shape.get());
  probe.setWorldTransform(Pose(center, rotation));

  struct Callback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o->getUserIndex() == kQueryObject &&
             world->PassesQuery(*static_cast<const Collider*>(o->getUserPointer()), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet also reports points that are close but still apart.
      if (cp.getDistance() > 0) return 0;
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
  backend_->query.contactTest(&probe, callback);
  SortColliders(out);
  return out;
}
