/*
 * Holds the longer bodies of the unicorn's animator and sound components. Both tolerate a missing
 * partner: without an animator or sound source the calls do nothing.
 */
#include "enemies/CorpseSetup.h"
#include "enemies/unicorn/Unicorn.h"
#include "enemies/unicorn/UnicornAnimator.h"
#include "enemies/unicorn/UnicornSFX.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

void UnicornAnimator::Initialize() {
  if (isInitialized) return;
  animator = GetComponent<Animator>();
  unicorn = GetComponentInParent<Unicorn>();
  isInitialized = true;
}

void UnicornAnimator::OnEnable() {
  Initialize();
  CorpseSetup::RestoreNextFrame(*this, [this] {
    // Uses a trigger of its own instead of PlayDeath, so the death particles do not play again on
    // each return.
    if (unicorn && unicorn->isDead()) Set(TRIGGER_ALREADY_DEAD);
  });
}

void UnicornAnimator::Set(const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void UnicornAnimator::PlayWalk() {
  // An idle trigger not yet used up would otherwise still be waiting and could pull the animation
  // out of the walk.
  if (animator) animator->ResetTrigger(TRIGGER_IDLE);
  Set(TRIGGER_WALK);
}

void UnicornAnimator::PlayDeath() {
  Set(TRIGGER_DEATH);
  if (deathFX) deathFX->Play();
}

void UnicornAnimator::ResetAllAnimations() {
  if (!animator) return;
  // Clears whatever was left pending before the reset, so that an old death or hit trigger cannot
  // fire after the rebirth.
  for (const char* t : {TRIGGER_AGGRESSIVE, TRIGGER_RUN, TRIGGER_BRAKING, TRIGGER_IDLE, TRIGGER_WALK, TRIGGER_HIT,
                        TRIGGER_DEATH, TRIGGER_ALREADY_DEAD}) {
    animator->ResetTrigger(t);
  }
  Set(TRIGGER_RESET);
}

void UnicornSFX::PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
  if (player) player->PlaySFX(clip);
}

void UnicornSFX::PlayRun() {
  if (player && runSFX) player->PlayLoop(runSFX);
}

void UnicornSFX::StopRun() {
  if (player) player->Stop();
}

REGISTER_COMPONENT(UnicornAnimator, "UnicornAnimator");
REGISTER_COMPONENT(UnicornSFX, "UnicornSFX");
