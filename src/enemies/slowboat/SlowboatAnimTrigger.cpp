/*
 * Keeps the flag that holds the slowboat still during a shot: `PlayShot` sets it, and a hit, the
 * clip's end event or a fresh enable clears it.
 */
#include "enemies/slowboat/SlowboatAnimTrigger.h"

#include "enemies/slowboat/Slowboat.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"

namespace Brimvault {

REGISTER_COMPONENT(SlowboatAnimTrigger, "SlowboatAnimTrigger");

void SlowboatAnimTrigger::Describe(Fields<SlowboatAnimTrigger>& f) {
  f.Inherit<AnimObject>();
  f.Bind("Handle_SlowbotShoted", &SlowboatAnimTrigger::Handle_SlowbotShoted);
  f.Bind("Handle_SlowbotShotedOver", &SlowboatAnimTrigger::Handle_SlowbotShotedOver);
}

void SlowboatAnimTrigger::Initialize() {
  AnimObject::Initialize();
  slowboat = Ref<Slowboat>(GetComponentInParent<Slowboat>());
}

void SlowboatAnimTrigger::PlayShot() {
  SetTrigger(TRIGGER_SHOT);
  isShooting_ = true;
}

void SlowboatAnimTrigger::PlayHit() {
  // A trigger stays set until a transition uses it; left alone, a shot could still start after the
  // hit.
  if (animator) animator->ResetTrigger(TRIGGER_SHOT);
  SetTrigger(TRIGGER_HIT);
  isShooting_ = false;
}

void SlowboatAnimTrigger::Handle_SlowbotShotedOver() {
  // Listeners run before the flag falls, so they still see `isShooting()` as true.
  OnShootedAnimationOver.Raise();
  isShooting_ = false;
}

}  // namespace Brimvault
