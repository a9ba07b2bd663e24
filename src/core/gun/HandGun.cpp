/*
 * Turns one pair of inputs into two directions: the muzzle's forward in the xz plane and the gun's
 * right axis in its own xy plane, which also drives the body pose. Outside web control a direction
 * from the auto-aim overrides the input, except for the gun's own turn during the last chance.
 * With neither aim nor input, the last horizontal side decides, and the start value counts as
 * right.
 */
#include "core/gun/HandGun.h"

#include "core/gun/AutoAimZone.h"
#include "core/hero/BodyRotationAnim.h"
#include "core/input/InputControl.h"
#include "platform/content/TypeRegistry.h"
#include "progression/SaveMeSystem.h"

void HandGun::Describe(Fields<HandGun>& f) {
  f("separateMuzzle", &HandGun::separateMuzzle);
  f("bodyRotation", &HandGun::bodyRotation);
  f("aim", &HandGun::aim);
}

Vector3 HandGun::AimDirection() {
  Vector3 a = aim ? aim->GetNearDirection() : Vector3::zero();
  // Drops the height, so a higher or lower target does not tilt the muzzle.
  a.y = 0;
  return a;
}

void HandGun::StandardTurn(const Vector3& d) {
  if (d == Vector3::zero()) {
    myTransform->SetRight(oldX >= 0 ? Vector3::right() : Vector3::left());
  } else {
    myTransform->SetRight(d);
  }
}

void HandGun::InputControlGun(float horizontal, float vertical) {
  if (!myTransform) myTransform = &transform();
  const Vector3 d = Vector3(horizontal, vertical, 0).normalized();
  const bool web = InputControl::instance && InputControl::instance->isWebControl();

  Vector3 muzzleDir;
  if (web) {
    muzzleDir = Vector3(d.x, 0, d.y);
  } else {
    muzzleDir = AimDirection();
    if (muzzleDir == Vector3::zero()) muzzleDir = Vector3(d.x, 0, d.y);
  }
  if (muzzleDir == Vector3::zero()) muzzleDir = oldX >= 0 ? Vector3::right() : Vector3::left();
  if (separateMuzzle) separateMuzzle->SetForward(muzzleDir.normalized());

  if (!web || SaveMeSystem::isActive) {
    const Vector3 a = SaveMeSystem::isActive ? Vector3::zero() : AimDirection();
    if (a == Vector3::zero()) {
      StandardTurn(d);
    } else {
      // The aim's z becomes the gun's y: an aim of (3, 0, 4) gives the muzzle (0.6, 0, 0.8) and
      // the gun (3, 4, 0).
      myTransform->SetRight(Vector3(a.x, a.z, 0));
    }
  } else {
    StandardTurn(d);
  }

  if (bodyRotation) bodyRotation->SetRotation(myTransform->right(), Vector3(0, -1, 0));
  // Zero is not stored, so a released stick or purely vertical input keeps the side.
  if (horizontal != 0) oldX = horizontal;
}

REGISTER_COMPONENT(HandGun, "HandGun");
