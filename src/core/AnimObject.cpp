/*
 * Passes named flags and triggers to the Animator on the same object, and builds a bullet's idle
 * look on top of that. Initialize has to run first to find the animator; without one the calls do
 * nothing. PlayIdle and Reset are opposites, each switching the idle flag and the effect's object
 * together.
 */
#include "core/AnimObject.h"

#include "core/BulletAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"

#if __has_include("platform/render/ParticleSystem.h")
#include "platform/render/ParticleSystem.h"
#define BRIMVAULT_HAS_PARTICLES 1
#endif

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
#ifdef BRIMVAULT_HAS_PARTICLES
  // Only builds that have the particle header know this field.
  f("fxIdle", &BulletAnimator::fxIdle);
#endif
}

void BulletAnimator::PlayIdle() {
  SetBoolTrue(BOOL_NAME_IDLE);
#ifdef BRIMVAULT_HAS_PARTICLES
  if (fxIdle) fxIdle->gameObject().SetActive(true);
#endif
}

void BulletAnimator::Reset() {
  SetBoolFalse(BOOL_NAME_IDLE);
#ifdef BRIMVAULT_HAS_PARTICLES
  if (fxIdle) fxIdle->gameObject().SetActive(false);
#endif
}

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::BulletAnimator, "BulletAnimator");
