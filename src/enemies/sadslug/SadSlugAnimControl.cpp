#include "enemies/sadslug/SadSlugAnimControl.h"

#include "enemies/CorpseSetup.h"
#include "enemies/Enemy.h"
#include "enemies/RequiredFields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(SadSlugAnimControl, "SadSlugAnimControl");

void SadSlugAnimControl::Describe(Fields<SadSlugAnimControl>& f) {
  f.Inherit<MobAnimControl>();
  f("baseEnemy", &SadSlugAnimControl::baseEnemy);
  f("mainAnim", &SadSlugAnimControl::mainAnim);
  f("deathAnim", &SadSlugAnimControl::deathAnim);
  f.Check([](SadSlugAnimControl& a, const ReadContext& cx) {
    RequireSet(cx, {{"mainAnim", bool(a.mainAnim)}, {"deathAnim", bool(a.deathAnim)}});
  });
}

void SadSlugAnimControl::Awake() {
  MobAnimControl::Awake();
  deathAnim->gameObject().SetActive(false);
}

void SadSlugAnimControl::OnEnable() {
  CorpseSetup::RestoreNextFrame(*this, [this] {
    CorpseSetup::SwapAnimators(baseEnemy && baseEnemy->isDead(), &mainAnim->gameObject(), deathAnim.Get());
  });
}

void SadSlugAnimControl::PlayDeath() {
  deathAnim->gameObject().SetActive(true);
  deathAnim->SetBool("already_dead", false);
  mainAnim->gameObject().SetActive(false);
}

void SadSlugAnimControl::PlayRebirth() {
  mainAnim->gameObject().SetActive(true);
  deathAnim->gameObject().SetActive(false);
}
