/*
 * Plays the intro's sound and smoke when the animation calls for them, and sets a target of 60
 * frames per second on waking. The handlers share no state and need no order among themselves.
 */
#include "core/flow/Intro.h"

#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(Intro, "Intro");

void Intro::Awake() {
  Time::SetTargetFrameRate(60);
}

void Intro::OnShoted() { SFXManager::PlaySFX(shotSFX); }

void Intro::OnFirstSmokeStart() {
  if (smokeParticles1) smokeParticles1->SetActive(true);
}

void Intro::OnSecondSmokeStart() {
  if (smokeParticles2) smokeParticles2->SetActive(true);
}

void Intro::Describe(Fields<Intro>& f) {
  // The animation's events find the handlers by these strings, so a renamed method must keep its
  // string.
  f.Bind("OnShoted", &Intro::OnShoted);
  f.Bind("OnFirstSmokeStart", &Intro::OnFirstSmokeStart);
  f.Bind("OnSecondSmokeStart", &Intro::OnSecondSmokeStart);
  f("shotSFX", &Intro::shotSFX);
  f("smokeParticles1", &Intro::smokeParticles1);
  f("smokeParticles2", &Intro::smokeParticles2);
}
