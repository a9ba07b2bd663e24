/*
 * Turns animation events and trigger contacts into what content has set up: a named bool on the
 * Animator, or a list of calls run through CallBindings. The relays keep no record of what has
 * already been raised, so a repeated event runs its list again.
 */
#include "core/effects/Relays.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(AnimatorReactor, "AnimatorReactor");
REGISTER_COMPONENT(AnimationTrigger, "AnimationTrigger");
REGISTER_COMPONENT(Intrance, "Intrance");

void AnimatorReactor::Awake() { anim = GetComponent<Animator>(); }

void AnimatorReactor::SetBoolTrue(const std::string& name) {
  if (anim) anim->SetBool(name, true);
}

void AnimatorReactor::SetBoolFalse(const std::string& name) {
  if (anim) anim->SetBool(name, false);
}

void AnimationTrigger::AnimationTriggered(int index) {
  // The index comes from the caller, so both ends are checked: with two lists, 0 and 1 run while
  // -1 and 2 are ignored.
  if (index < 0 || index >= static_cast<int>(animTriggers.size())) return;
  CallBindings(animTriggers[static_cast<std::size_t>(index)].calls, "AnimationTrigger", this);
}

void Intrance::OnTriggerEnter(Collider& other) {
  if (other.gameObject().tag == "Player") CallBindings(OnPlayerEnter, "Intrance", this);
}

void Intrance::OnTriggerExit(Collider& other) {
  if (other.gameObject().tag == "Player") CallBindings(OnPlayerExit, "Intrance", this);
}
