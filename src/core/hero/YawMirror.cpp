/*
 * Gives its object the inverse of the parent's rotation late in the frame, and flips the sprites
 * below it when the parent changes sides.
 */
#include "core/hero/YawMirror.h"

#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/SpriteRenderer.h"

REGISTER_COMPONENT(YawMirror, "YawMirror");

void YawMirror::LateUpdate() {
  const Transform* parent = transform().parent();
  if (!parent) return;
  // A yaw of 170 is 10 away from 180 and counts as turned; 350 is 170 away and does not.
  const bool turned = std::fabs(Mathf::DeltaAngle(parent->eulerAngles().y, 180)) < 90;
  // Cancels the parent's turn: the pictures keep the world's axes.
  const Quaternion local = Quaternion::Inverse(parent->rotation());
  if (transform().localRotation() != local) transform().SetLocalRotation(local);
  const bool mirror = picturesFaceRight ? !turned : turned;
  // The sprites are touched only on a change. The start value of -1 matches neither side, so the
  // first pass sets them.
  if (mirrored_ == static_cast<int>(mirror)) return;
  mirrored_ = mirror;
  for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) s->flipX = mirror;
}
