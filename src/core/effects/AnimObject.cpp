/*
 * Forwards bool and trigger changes by name to the Animator fetched at Awake, and does nothing
 * when there is none. BulletAnimator builds on this, tying the idle bool to an effect object that
 * is switched on and off with it.
 */
#include "core/effects/AnimObject.h"

#include "core/bullets/BulletAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace Brimvault {

void AnimObject::Initialize() { animator = GetComponent<Animator>(); }
void AnimObject::SetBoolTrue(const std::string& name) {
  if (animator) animator->SetBool(name, true);
}
void AnimObject::SetBoolFalse(const std::string& name) {
  if (animator) animator->SetBool(name, false);
}
void AnimObject::SetTrigger(const std::string& name) {
  if (animator) animator->SetTrigger(name);
}

void BulletAnimator::Describe(Fields<BulletAnimator>& f) {
  f.Inherit<AnimObject>();
  f("fxIdle", &BulletAnimator::fxIdle);
}

void BulletAnimator::PlayIdle() {
  SetBoolTrue(BOOL_NAME_IDLE);
  if (fxIdle) fxIdle->gameObject().SetActive(true);
}

// Undoes both halves of PlayIdle; each half works without the other, so a bullet may lack the
// effect or the animator.
void BulletAnimator::Reset() {
  SetBoolFalse(BOOL_NAME_IDLE);
  if (fxIdle) fxIdle->gameObject().SetActive(false);
}

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::BulletAnimator, "BulletAnimator");
