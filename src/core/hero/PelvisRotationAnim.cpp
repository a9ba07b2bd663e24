/*
 * Switches the legs' walk flag and turns them to one of two fixed yaws, which Awake has to set
 * before the first turn.
 */
#include "core/hero/PelvisRotationAnim.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"

void PelvisRotationAnim::Describe(Fields<PelvisRotationAnim>& f) {
  f("anim", &PelvisRotationAnim::anim);
  f("body", &PelvisRotationAnim::body);
}

void PelvisRotationAnim::Awake() {
  pelvis = &transform();
  left = Vector3(0, 0, 0);
  right = Vector3(0, 180, 0);
}

void PelvisRotationAnim::Walk() {
  if (anim) anim->SetBool("walk", true);
}

void PelvisRotationAnim::Stop() {
  if (anim) anim->SetBool("walk", false);
}

// Left is yaw 0 and right is 180; BodyRotationAnim compares this yaw with its own left to choose
// the body's facing.
void PelvisRotationAnim::SetRotation(bool toLeft) { pelvis->SetLocalEulerAngles(toLeft ? left : right); }

REGISTER_COMPONENT(PelvisRotationAnim, "PelvisRotationAnim");
