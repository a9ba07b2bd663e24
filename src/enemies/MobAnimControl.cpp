/*
 * Turns the enemy by setting one of two local poses on the transform stored in Awake.
 */
#include "enemies/MobAnimControl.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Transform.h"

void MobAnimControl::TurnLeft() {
  if (myTransforml) myTransforml->SetLocalEulerAngles(leftRot);
}

void MobAnimControl::TurnRight() {
  if (myTransforml) myTransforml->SetLocalEulerAngles(rightRot);
}

void MobAnimControl::TurnTo(const Vector3& direction) {
  // An x of exactly 0, as in straight forward movement, falls to the right.
  if (direction.x < 0) {
    TurnLeft();
  } else {
    TurnRight();
  }
}

REGISTER_COMPONENT(MobAnimControl, "MobAnimControl");
