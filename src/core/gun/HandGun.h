#pragma once
// The aiming part of the hero's gun: each physics step it turns the muzzle to the auto-aim target, else
// along the stick, else to the last horizontal facing, and sets the upper-body pose.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class AutoAimZone;
class BodyRotationAnim;

class HandGun : public Component {
 public:
  /// The muzzle whose forward the shot uses; not a child of the gun, which turns in its own plane.
  Ref<Transform> separateMuzzle;
  Ref<BodyRotationAnim> bodyRotation;
  Ref<AutoAimZone> aim;

  void Awake() override { myTransform = &transform(); }
  void InputControlGun(float horizontal, float vertical);

  static void Describe(Fields<HandGun>& f);

 private:
  Vector3 AimDirection();
  void StandardTurn(const Vector3& d);
  Ref<Transform> myTransform;
  /// The last non-zero horizontal stick value.
  float oldX = 0;
};
