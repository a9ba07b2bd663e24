/*
 * Adds the burst's particles to the inherited corpse handling: each override runs the base step
 * and switches them, on at death, off at waking, rebirth and corpse restoration.
 */
#include "enemies/sweety/SweetyAnimControl.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(SweetyAnimControl, "SweetyAnimControl");
REGISTER_COMPONENT(SweetyAnimTrigger, "SweetyAnimTrigger");

void SweetyAnimControl::Describe(Fields<SweetyAnimControl>& f) {
  f.Inherit<CorpseAnimControl<Animator>>();
  f("deathParticles", &SweetyAnimControl::deathParticles);
  f("gunAnim", &SweetyAnimControl::gunAnim);
  // PlayAttack uses gunAnim without a test, so it is required.
  f.Check([](SweetyAnimControl& a, const ReadContext& cx) { RequireSet(cx, {{"gunAnim", bool(a.gunAnim)}}); });
}

void SweetyAnimControl::Awake() {
  CorpseAnimControl::Awake();
  ShowParticles(false);
}

void SweetyAnimControl::RestoreCorpse() {
  ShowParticles(false);  // the burst is over by the time the hero comes back
  CorpseAnimControl::RestoreCorpse();
}

void SweetyAnimControl::PlayDeath() {
  CorpseAnimControl::PlayDeath();
  ShowParticles(true);
}

void SweetyAnimControl::PlayRebirth() {
  CorpseAnimControl::PlayRebirth();
  ShowParticles(false);
}

// The particles are optional; without them the calls do nothing.
void SweetyAnimControl::ShowParticles(bool on) {
  if (deathParticles) deathParticles->SetActive(on);
}
