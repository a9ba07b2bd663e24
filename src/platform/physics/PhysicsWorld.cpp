// The physics world: its life, the registration of colliders and bodies, keeping both Bullet worlds in
// step with the scene, and the step. Pairs and notices are in PhysicsPairs.cpp, queries in
// PhysicsQueries.cpp, the Bullet set-up in PhysicsBackend.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/Rigidbody.h"

using namespace physics_detail;

namespace {

PhysicsWorld* g_current = nullptr;

constexpr float kSleepSpeed = 0.1f;      // below this (units or radians per second) a body may sleep
constexpr float kSleepSeconds = 0.2f;    // ... once it has stayed that slow this long
constexpr float kCoincidentNudge = 1e-3f;
constexpr float kLocalPoseTolerance = 1e-5f;

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Near(const Vector3& a, const Vector3& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
bool Near(const Quaternion& a, const Quaternion& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
         std::fabs(a.w - b.w) <= eps;
}
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

/// One collider's object in one of the worlds, in the role the user index names.
void PlaceObject(btCollisionObject& o, Collider& c, btCollisionShape& shape, const btTransform& frame, int role,
                 int flags, int activation) {
  o.setCollisionShape(&shape);
  o.setWorldTransform(frame);
  o.setUserPointer(&c);
  o.setUserIndex(role);
  o.setCollisionFlags(flags);
  o.forceActivationState(activation);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Life

PhysicsWorld::PhysicsWorld() : backend_(std::make_unique<Backend>(kSleepSeconds)), previous_(g_current) {
  g_current = this;
  PhysicsSettings::ResetLive();
  lastMatrix_ = PhysicsSettings::matrixVersion();
  Physics::autoSimulation = true;
  Physics::queriesHitTriggers = PhysicsSettings::defaultQueriesHitTriggers();
  gravity_ = PhysicsSettings::defaultGravity();
}

PhysicsWorld::~PhysicsWorld() {
  for (Rigidbody* b : bodies_) {
    if (b->inWorld_) backend_->dynamics.removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    b->body_.reset();
    b->compound_.reset();
    b->solids_.clear();
    b->world_ = nullptr;
  }
  for (Collider* c : colliders_) {
    if (c->queryObject_) backend_->query.removeCollisionObject(c->queryObject_.get());
    if (c->staticObject_) backend_->dynamics.removeCollisionObject(c->staticObject_.get());
    c->queryObject_.reset();
    c->staticObject_.reset();
    c->shape_.reset();
    c->body_ = nullptr;
    c->world_ = nullptr;
  }
  if (g_current == this) g_current = previous_;
}

PhysicsWorld* PhysicsWorld::Instance() { return g_current; }

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  for (Rigidbody* b : bodies_) b->dirty_ = true;
  structureDirty_ = true;
}

// ---------------------------------------------------------------------------------------------------------
// Registration

template <class T>
void PhysicsWorld::Enlist(std::vector<T*>& list, T& item) {
  item.world_ = this;
  item.worldIndex_ = list.size();
  list.push_back(&item);
}

template <class T>
void PhysicsWorld::Delist(std::vector<T*>& list, T& item) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(item.worldIndex_));
  for (std::size_t i = item.worldIndex_; i < list.size(); ++i) list[i]->worldIndex_ = i;
  item.world_ = nullptr;
}

void PhysicsWorld::Register(Collider& c) {
  if (c.world_ == this) return;
  Enlist(colliders_, c);
  c.shapeDirty_ = c.placeDirty_ = true;
  c.body_ = FindOwner(c);
  if (c.body_) c.body_->dirty_ = true;
  structureDirty_ = true;
}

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
  Delist(colliders_, c);
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.world_ == this) return;
  Enlist(bodies_, b);
  b.dirty_ = true;
  b.cachedPosition_ = b.transform().position();
  b.cachedRotation_ = b.transform().rotation();
  ownersDirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.world_ != this) return;
  if (b.body_) {
    b.velocity_ = FromBt(b.body_->getLinearVelocity());
    b.angularVelocity_ = FromBt(b.body_->getAngularVelocity());
  }
  RemoveFromWorld(b);
  for (Collider* c : colliders_) {
    if (c->body_ != &b) continue;
    c->childIndex_ = -1;
    c->body_ = nullptr;
    c->placeDirty_ = true;
  }
  b.body_.reset();
  b.compound_.reset();
  b.solids_.clear();
  b.movePosition_.reset();
  b.moveRotation_.reset();
  Delist(bodies_, b);
  ownersDirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::ColliderChanged(Collider& c, bool shape) {
  if (shape) c.shapeDirty_ = true;
  c.placeDirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
  b.dirty_ = true;
  structureDirty_ = true;
}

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
    RemoveFromWorlds(*c);
    if (c->body_) c->body_->dirty_ = true;
    c->body_ = owner;
    if (owner) owner->dirty_ = true;
    c->placeDirty_ = true;
    structureDirty_ = true;
  }
}

void PhysicsWorld::RemoveChild(Rigidbody& b, Collider& c) {
  const int index = c.childIndex_;
  c.childIndex_ = -1;
  if (index < 0 || index >= static_cast<int>(b.solids_.size())) return;
  b.dirty_ = true;
  structureDirty_ = true;
  if (!b.compound_) {
    // The body used the collider's shape directly.
    if (b.body_) b.body_->setCollisionShape(&backend_->empty);
    b.solids_.clear();
    return;
  }
  // Bullet removes a child by swapping the last one into its place; mirror that.
  b.compound_->removeChildShapeByIndex(index);
  const auto last = b.solids_.size() - 1;
  b.solids_[static_cast<std::size_t>(index)] = b.solids_[last];
  b.solids_.pop_back();
  if (static_cast<std::size_t>(index) < b.solids_.size()) b.solids_[static_cast<std::size_t>(index)]->childIndex_ = index;
  b.dirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::RemoveFromWorlds(Collider& c) {
  if (c.queryObject_ && c.queryObject_->getBroadphaseHandle()) backend_->query.removeCollisionObject(c.queryObject_.get());
  if (c.staticObject_ && c.staticObject_->getBroadphaseHandle()) {
    backend_->dynamics.removeCollisionObject(c.staticObject_.get());
  }
  c.staticObject_.reset();
  if (c.body_ && c.childIndex_ >= 0) RemoveChild(*c.body_, c);
}

void PhysicsWorld::RemoveFromWorld(Rigidbody& b) {
  if (b.inWorld_) backend_->dynamics.removeRigidBody(b.body_.get());
  b.inWorld_ = false;
}

// ---------------------------------------------------------------------------------------------------------
// Keeping Bullet in step with the scene

void PhysicsWorld::CheckLayers() {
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
  if (Same(p, b.cachedPosition_) && Same(q, b.cachedRotation_)) return;
  b.cachedPosition_ = p;
  b.cachedRotation_ = q;
  if (!b.inWorld_) return;
  const btTransform pose = Pose(p, q);
  b.body_->setWorldTransform(pose);
  b.body_->setInterpolationWorldTransform(pose);
  backend_->dynamics.updateSingleAabb(b.body_.get());
}

void PhysicsWorld::TeleportBody(Rigidbody& b, const Vector3* position, const Quaternion* rotation) {
  Transform& t = b.transform();
  if (position && rotation) t.SetPositionAndRotation(*position, *rotation);
  else if (position) t.SetPosition(*position);
  else if (rotation) t.SetRotation(*rotation);
  SyncBody(b);
}

void PhysicsWorld::Sync() {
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
  for (int pass = 0; pass < 3; ++pass) {
    const bool moved = Transform::changeEpoch() != lastEpoch_;
    if (!moved && !structureDirty_) return;
    lastEpoch_ = Transform::changeEpoch();
    for (Rigidbody* b : bodies_) SyncBodyPose(*b);
    if (structureDirty_) {
      structureDirty_ = false;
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

void PhysicsWorld::Rebuild(Collider& c) {
  RemoveFromWorlds(c);
  const Transform& t = c.transform();
  c.cachedPosition_ = t.position();
  c.cachedRotation_ = t.rotation();
  c.cachedScale_ = t.lossyScale();
  if (c.shapeDirty_ || !c.shape_ || !Same(Abs(c.cachedScale_), c.shapeScale_)) {
    c.shapeScale_ = Abs(c.cachedScale_);
    c.geometry_ = c.Geometry(c.shapeScale_);
    c.shape_ = MakeShape(c.geometry_);
    c.shape_->setUserPointer(&c);
    c.shapeDirty_ = false;
  }
  c.worldCenter_ = c.cachedPosition_ + c.cachedRotation_ * Vector3::Scale(c.cachedScale_, c.center_);
  c.layer_ = c.gameObject().layer;
  c.placedTrigger_ = c.isTrigger_;
  const btTransform frame = Pose(c.worldCenter_, c.cachedRotation_);

  if (!c.queryObject_) c.queryObject_ = std::make_unique<btCollisionObject>();
  btCollisionObject& q = *c.queryObject_;
  // Colliders of bodies stay active so their trigger pairs are tested every step (sleeping or not);
  // static ones only ever pair with those.
  PlaceObject(q, c, *c.shape_, frame, kQueryObject, btCollisionObject::CF_NO_CONTACT_RESPONSE,
              c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  backend_->query.addCollisionObject(&q);
  if (!c.body_) {
    ++staticInsertions_;
    stepsSinceInsertion_ = 0;
  }

  if (!c.isTrigger_ && !c.body_) {
    c.staticObject_ = std::make_unique<btCollisionObject>();
    btCollisionObject& s = *c.staticObject_;
    PlaceObject(s, c, *c.shape_, frame, kStaticObject, btCollisionObject::CF_STATIC_OBJECT, ISLAND_SLEEPING);
    s.setFriction(0.5);
    backend_->dynamics.addCollisionObject(&s, btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
  if (c.body_) {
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
    const double keep = 1.0 / (1.0 + static_cast<double>(dt) * drag);
    return std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0);
  };
  b.body_->setDamping(static_cast<btScalar>(coefficient(b.drag_)), static_cast<btScalar>(coefficient(b.angularDrag_)));
}

void PhysicsWorld::Rebuild(Rigidbody& b) {
  RemoveFromWorld(b);
  // One collider at the body's origin is used as it is; anything else goes into a compound.
  const bool direct = b.solids_.size() == 1 && Near(b.solids_[0]->localInBody_, Vector3::zero(), 1e-6f) &&
                      Near(b.solids_[0]->localRotationInBody_, Quaternion::identity(), 1e-6f);
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &backend_->empty;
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
  const btScalar mass = std::max(b.mass_, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (b.solids_.size() == 1) {
    b.solids_[0]->shape_->calculateLocalInertia(mass, inertia);
  } else if (compound) {
    compound->calculateLocalInertia(mass, inertia);
  } else {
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
  b.compound_ = std::move(compound);
  btRigidBody& rb = *b.body_;
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.isKinematic_) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setCollisionFlags(flags);
    rb.setMassProps(mass, inertia);
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
  }
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(b.useGravity_ && !b.isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  const int k = b.constraints_;
  rb.setLinearFactor(btVector3((k & 2) ? 0 : 1, (k & 4) ? 0 : 1, (k & 8) ? 0 : 1));
  rb.setAngularFactor(btVector3((k & 16) ? 0 : 1, (k & 32) ? 0 : 1, (k & 64) ? 0 : 1));
  rb.setSleepingThresholds(kSleepSpeed, kSleepSpeed);
  ApplyDamping(b, dampingStep_ > 0 ? dampingStep_ : Time::fixedDeltaTime());
  rb.updateInertiaTensor();
  backend_->dynamics.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (!b.isKinematic_) rb.activate(true);
  b.inWorld_ = true;
  b.placedKinematic_ = b.isKinematic_;
  b.dirty_ = false;
}

void PhysicsWorld::UpdatePose(Collider& c) {
  if (c.placeDirty_ || !c.queryObject_) return;
  const Transform& t = c.transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  const Vector3 s = t.lossyScale();
  if (Same(p, c.cachedPosition_) && Same(q, c.cachedRotation_) && Same(s, c.cachedScale_)) return;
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
  backend_->query.updateSingleAabb(c.queryObject_.get());
  if (c.staticObject_) {
    c.staticObject_->setWorldTransform(frame);
    backend_->dynamics.updateSingleAabb(c.staticObject_.get());
  }
  if (c.body_ && c.childIndex_ >= 0) {
    Rigidbody& b = *c.body_;
    const Quaternion inv = Quaternion::Inverse(b.cachedRotation_);
    const Vector3 local = inv * (c.worldCenter_ - b.cachedPosition_);
    const Quaternion localRotation = inv * q;
    if (!Near(local, c.localInBody_, kLocalPoseTolerance) ||
        !Near(localRotation, c.localRotationInBody_, kLocalPoseTolerance)) {
      c.localInBody_ = local;
      c.localRotationInBody_ = localRotation;
      if (b.compound_) {
        b.compound_->updateChildTransform(c.childIndex_, Pose(local, localRotation), true);
        if (b.inWorld_) backend_->dynamics.updateSingleAabb(b.body_.get());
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

void PhysicsWorld::Simulate(float dt) {
  if (dispatching_) {
    Log::Error("Physics.Simulate cannot be called from a trigger or collision notice");
    return;
  }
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
  backend_->dynamics.stepSimulation(dt, 0, dt);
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
    if (b->movePosition_ || b->moveRotation_) {
      const btTransform pose = Pose(b->movePosition_.value_or(b->cachedPosition_),
                                    b->moveRotation_.value_or(b->cachedRotation_));
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      backend_->dynamics.updateSingleAabb(&rb);
      rb.activate(true);
    }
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
      if (!(b.constraints_ & (2 << axis))) free[count++] = axis;
    }
    if (count == 0) continue;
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
    backend_->dynamics.updateSingleAabb(b.body_.get());
  }
}

void PhysicsWorld::PostStep(float dt) {
  const float moveLimit = kSleepSpeed * dt;
  for (Rigidbody* b : bodies_) {
    if (!b->inWorld_) continue;
    btRigidBody& rb = *b->body_;
    Transform& t = b->transform();
    if (b->isKinematic_) {
      if (b->movePosition_ || b->moveRotation_) {
        const Vector3 p = b->movePosition_.value_or(b->cachedPosition_);
        const Quaternion q = b->moveRotation_.value_or(b->cachedRotation_);
        t.SetPositionAndRotation(p, q);
        b->cachedPosition_ = t.position();
        b->cachedRotation_ = t.rotation();
      }
      b->movePosition_.reset();
      b->moveRotation_.reset();
      continue;
    }
    b->movePosition_.reset();
    b->moveRotation_.reset();
    if (rb.getActivationState() == ISLAND_SLEEPING) continue;
    Vector3 p = FromBt(rb.getWorldTransform().getOrigin());
    Quaternion q = FromBt(rb.getWorldTransform().getRotation());
    const int k = b->constraints_;
    if (k) {
      btVector3 v = rb.getLinearVelocity(), w = rb.getAngularVelocity();
      for (int axis = 0; axis < 3; ++axis) {
        if (k & (2 << axis)) {
          p[axis] = b->preStepPosition_[axis];
          v[axis] = 0;
        }
        if (k & (16 << axis)) w[axis] = 0;
      }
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
      rb.setDeactivationTime(0);
      if (rb.getActivationState() == WANTS_DEACTIVATION) rb.setActivationState(ACTIVE_TAG);
    }
    if (!Same(p, b->cachedPosition_) || !Same(q, b->cachedRotation_)) {
      t.SetPositionAndRotation(p, q);
      b->cachedPosition_ = t.position();
      b->cachedRotation_ = t.rotation();
    }
  }
}
