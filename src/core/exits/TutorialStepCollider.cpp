/*
 * Spends a tutorial step on its first contact with a Player-tagged collider. The flag holds it to
 * one speech should another such collider enter before the object is gone.
 */
#include "core/exits/TutorialStepCollider.h"

#include "core/exits/TutorialLore.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(TutorialStepCollider, "TutorialStepCollider");

void TutorialStepCollider::OnTriggerEnter(Collider& other) {
  if (used || !other.CompareTag("Player")) return;
  used = true;
  if (TutorialLore* lore = TutorialLore::instance.Get()) lore->NextSpeech();
  Destroy(&gameObject());
}
