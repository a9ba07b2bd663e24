#include "core/hero/BodyRotationAnim.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

void BodyRotationAnim::Describe(Fields<BodyRotationAnim>& f) {
  f("animator", &BodyRotationAnim::animator);
  f("stateName", &BodyRotationAnim::stateName);
}

void BodyRotationAnim::SetRotation(const Vector3& localDir, const Vector3& verticalDown) {
  if (!gameObject().activeInHierarchy()) return;
  value = Mathf::Clamp01(Vector3::Angle(localDir, verticalDown) / 180.0f);
  if (animator) animator->Play(stateName, 0, value);
}

void BodyRotationAnim::Shot() {
  if (animator) animator->SetTrigger("shot");
}

void BodyRotationAnim::Hit() {
  if (animator) animator->SetTrigger("hit");
}

REGISTER_COMPONENT(BodyRotationAnim, "BodyRotationAnim");
