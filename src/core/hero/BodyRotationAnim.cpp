#include "core/hero/BodyRotationAnim.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

void BodyRotationAnim::Describe(Fields<BodyRotationAnim>& f) {
  f("animator", &BodyRotationAnim::animator);
  f("pelvis", &BodyRotationAnim::pelvis);
  f("stateName", &BodyRotationAnim::stateName);
  f("left", &BodyRotationAnim::left);
  f("right", &BodyRotationAnim::right);
}

void BodyRotationAnim::SetRotation(const Vector3& localDir, const Vector3& verticalDown) {
  if (!gameObject().activeInHierarchy()) return;
  value = Mathf::Clamp01(Vector3::Angle(localDir, verticalDown) / 180.0f);
  // The animator has one layer: a shot or hit reaction plays to its end, then the aim is scrubbed again.
  if (animator && !Reacting()) animator->Play(stateName, 0, value);
  // The body is a child of the legs: with the legs turned round, the same aim needs the other facing.
  const bool legsFaceLeft = !pelvis || pelvis->localEulerAngles().y == left.y;
  const bool aimsLeft = localDir.x < 0;
  Face(legsFaceLeft == aimsLeft ? left : right);
}

bool BodyRotationAnim::Reacting() const {
  for (const char* reaction : {"shot", "hit"}) {
    if (animator->HasParameter(reaction) && animator->GetTrigger(reaction)) return true;
  }
  const auto state = animator->GetCurrentAnimatorStateInfo();
  return !state.name.empty() && state.name != stateName;
}

void BodyRotationAnim::Face(const Vector3& facing) {
  Vector3 e = body->localEulerAngles();
  e.y = facing.y;
  body->SetLocalEulerAngles(e);
}

void BodyRotationAnim::Shot() {
  if (animator) animator->SetTrigger("shot");
}

void BodyRotationAnim::Hit() {
  if (animator) animator->SetTrigger("hit");
}

REGISTER_COMPONENT(BodyRotationAnim, "BodyRotationAnim");
