/*
 * Keeps a body's settings and motion and passes requests on to its Bullet body when it has one.
 * Without a Bullet body, velocities are read from and written to plain fields; without a world,
 * the pose is the transform's. Enabling registers the body with the PhysicsWorld and disabling
 * unregisters it. Changed settings are reported through BodyChanged, while AddForce, AddTorque,
 * Sleep and IsSleeping ask the world to Sync first if the Bullet body is still absent.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/PhysicsWorld.h"

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
// A set bit freezes its axis by making that factor 0. With k = 10 (bits 2 and 8) the result is {0,
// 1, 0}: x and z frozen, y free.
Vector3 LinearFactor(int k) { return {(k & 2) ? 0.0f : 1.0f, (k & 4) ? 0.0f : 1.0f, (k & 8) ? 0.0f : 1.0f}; }
Vector3 AngularFactor(int k) { return {(k & 16) ? 0.0f : 1.0f, (k & 32) ? 0.0f : 1.0f, (k & 64) ? 0.0f : 1.0f}; }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Covers a body destroyed while it still has a world, so the world is told before the object
  // goes.
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Register(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

// An equal value returns early, so the world hears only of real changes. The field is written
// before BodyChanged, so the world finds the new value in it.
#define BODY_SETTER(Name, field, Type)   \
  void Rigidbody::Name(Type value) {     \
    if (field == value) return;          \
    field = value;                       \
    if (world_) world_->BodyChanged(*this); \
  }
BODY_SETTER(SetMass, mass_, float)
BODY_SETTER(SetDrag, drag_, float)
BODY_SETTER(SetAngularDrag, angularDrag_, float)
BODY_SETTER(SetUseGravity, useGravity_, bool)
BODY_SETTER(SetIsKinematic, isKinematic_, bool)
BODY_SETTER(SetConstraints, constraints_, int)
#undef BODY_SETTER

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!body_) {
    velocity_ = v;
    return;
  }
  body_->setLinearVelocity(ToBt(v));
  // Bullet does not wake a sleeping body when its velocity is set, so that happens here; a zero
  // velocity leaves a sleeper asleep. The kinematic test is needed because activate(true) forces
  // the wake-up whatever the body's collision flags say.
  if (v.sqrMagnitude() > 0 && !isKinematic_) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!body_) {
    angularVelocity_ = w;
    return;
  }
  body_->setAngularVelocity(ToBt(w));
  if (w.sqrMagnitude() > 0 && !isKinematic_) body_->activate(true);
}

Vector3 Rigidbody::position() const {
  if (!world_) return transform().position();
  // The cached pose is read only after SyncBody has run. That call takes a mutable body, hence the
  // const_cast in a const getter.
  world_->SyncBody(const_cast<Rigidbody&>(*this));
  return cachedPosition_;
}

Quaternion Rigidbody::rotation() const {
  if (!world_) return transform().rotation();
  world_->SyncBody(const_cast<Rigidbody&>(*this));
  return cachedRotation_;
}

void Rigidbody::SetPosition(const Vector3& p) {
  if (world_) world_->TeleportBody(*this, &p, nullptr);
  else transform().SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
  if (world_) world_->TeleportBody(*this, nullptr, &q);
  else transform().SetRotation(q);
}

void Rigidbody::MovePosition(const Vector3& p) {
  movePosition_ = p;
  // WakeUp does nothing for a kinematic body, so there only the request is stored.
  WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  moveRotation_ = q.normalized();
  WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_ || force.sqrMagnitude() == 0) return;
  // A registered body can still lack its Bullet body, so the world is asked to catch up first. The
  // cases below still allow for body_ being null afterwards.
  if (world_ && !body_) world_->Sync();
  const Vector3 factor = LinearFactor(constraints_);
  // The lower limit keeps an impulse from being divided by a zero mass.
  const float mass = mass_ > 1e-7f ? mass_ : 1e-7f;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      // A lasting force has nowhere to be kept without a Bullet body and is dropped, whereas an
      // impulse still reaches velocity_ through SetVelocity.
      if (!body_) return;
      // Bullet divides by the mass when it integrates, so an acceleration is multiplied by it
      // first: 3 at mass 2 is passed as a force of 6.
      body_->applyCentralForce(ToBt(mode == ForceMode::Force ? force : force * mass));
      break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange:
      // Setting a velocity bypasses Bullet's own linear factor, so frozen axes are masked here. An
      // impulse of {6, 6, 0} at mass 2 with y frozen adds {3, 0, 0}.
      SetVelocity(velocity() + Vector3::Scale(mode == ForceMode::Impulse ? force / mass : force, factor));
      break;
  }
  if (body_) body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_ || torque.sqrMagnitude() == 0) return;
  if (world_ && !body_) world_->Sync();
  const Vector3 factor = AngularFactor(constraints_);
  switch (mode) {
    case ForceMode::Force:
      if (body_) body_->applyTorque(ToBt(torque));
      break;
    case ForceMode::Impulse:
      // Bullet applies the inertia to a torque or torque impulse itself. Both are dropped without
      // a Bullet body, while the two modes below still change the stored angular velocity.
      if (body_) body_->applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::Acceleration: ApplyTorqueAcceleration(torque); break;
    case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + Vector3::Scale(torque, factor)); break;
  }
  if (body_) body_->activate(true);
}

// The acceleration becomes a velocity change at once, so no inertia is needed: 10 with a step of
// 0.02 s adds 0.2 on a free axis.
void Rigidbody::ApplyTorqueAcceleration(const Vector3& alpha) {
  // An angular acceleration held for one step.
  SetAngularVelocity(angularVelocity() + Vector3::Scale(alpha * Time::fixedDeltaTime(), AngularFactor(constraints_)));
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(transform().TransformDirection(torque), mode);
}

bool Rigidbody::IsSleeping() const {
  if (world_ && !body_) world_->Sync();
  // A body that is not in the simulation counts as awake, whatever state Bullet last recorded for
  // it.
  return body_ && inWorld_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (body_ && !isKinematic_) body_->activate(true);
}

void Rigidbody::Sleep() {
  if (world_ && !body_) world_->Sync();
  if (!body_ || isKinematic_) return;
  // Both velocities are cleared before the state changes, so the body does not resume its old
  // motion when woken. The forced call is used because the plain setter is ignored in some
  // activation states.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}
