#include "enemies/sweety/SweetyAnimControl.h"

#include "enemies/CorpseSetup.h"
#include "enemies/RequiredFields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(SweetyAnimControl, "SweetyAnimControl");
REGISTER_COMPONENT(SweetyAnimTrigger, "SweetyAnimTrigger");

void SweetyAnimControl::Describe(Fields<SweetyAnimControl>& f) {
  f.Inherit<MobAnimControl>();
  f("baseEnemy", &SweetyAnimControl::baseEnemy);
  f("deathParticles", &SweetyAnimControl::deathParticles);
  f("mainAnim", &SweetyAnimControl::mainAnim);
  f("deathAnim", &SweetyAnimControl::deathAnim);
  f("gunAnim", &SweetyAnimControl::gunAnim);
  f.Check([](SweetyAnimControl& a, const ReadContext& cx) {
    RequireSet(cx, {{"mainAnim", bool(a.mainAnim)}, {"deathAnim", bool(a.deathAnim)}, {"gunAnim", bool(a.gunAnim)}});
  });
}

void SweetyAnimControl::Awake() {
  MobAnimControl::Awake();
  deathAnim->gameObject().SetActive(false);
  if (deathParticles) deathParticles->SetActive(false);
}

void SweetyAnimControl::OnEnable() {
  CorpseSetup::RestoreNextFrame(*this, [this] {
    if (deathParticles) deathParticles->SetActive(false);
    CorpseSetup::SwapAnimators(baseEnemy && baseEnemy->isDead(), &mainAnim->gameObject(), deathAnim.Get());
  });
}

void SweetyAnimControl::PlayDeath() {
  mainAnim->gameObject().SetActive(false);
  deathAnim->gameObject().SetActive(true);
  if (deathParticles) deathParticles->SetActive(true);
}

void SweetyAnimControl::PlayRebirth() {
  mainAnim->gameObject().SetActive(true);
  deathAnim->gameObject().SetActive(false);
  if (deathParticles) deathParticles->SetActive(false);
}
