/*
 * Starts the tube's animations by trigger and passes their ends on as events. makeIn returns at
 * once, so a caller that needs to know when the hero is gone must listen to goneInEvent.
 */
#include "core/exits/Sucker.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(Sucker, "Sucker");

void Sucker::Describe(Fields<Sucker>& f) {
  f("anim", &Sucker::anim);
  f("sfxWork", &Sucker::sfxWork);
  f.Bind("makeIn", &Sucker::makeIn);
  f.Bind("makeOut", &Sucker::makeOut);
  f.Bind("doneIn", &Sucker::doneIn);
  f.Bind("doneOut", &Sucker::doneOut);
}

void Sucker::makeIn() {
  anim->SetTrigger("in");
  SFXManager::PlaySFX(sfxWork);
}

void Sucker::makeOut() { anim->SetTrigger("out"); }

void Sucker::doneIn() { goneInEvent.Raise(); }

void Sucker::doneOut() { goneOutEvent.Raise(); }
