#include "enemies/slowboat/SlowboatAnimControl.h"

#include "enemies/CorpseSetup.h"
#include "enemies/RequiredFields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(SlowboatAnimControl, "SlowboatAnimControl");

void SlowboatAnimControl::Describe(Fields<SlowboatAnimControl>& f) {
  f.Inherit<MobAnimControl>();
  f("baseEnemy", &SlowboatAnimControl::baseEnemy);
  f("mainAnim", &SlowboatAnimControl::mainAnim);
  f("deathAnim", &SlowboatAnimControl::deathAnim);
  f.Check([](SlowboatAnimControl& a, const ReadContext& cx) {
    RequireSet(cx, {{"mainAnim", bool(a.mainAnim)}, {"deathAnim", bool(a.deathAnim)}});
  });
}

void SlowboatAnimControl::Awake() {
  MobAnimControl::Awake();
  deathAnim->gameObject().SetActive(false);
}

void SlowboatAnimControl::OnEnable() {
  CorpseSetup::RestoreNextFrame(*this, [this] {
    CorpseSetup::SwapAnimators(baseEnemy && baseEnemy->isDead(), &mainAnim->gameObject(), deathAnim.Get());
  });
}

void SlowboatAnimControl::PlayDeath() {
  mainAnim->gameObject().SetActive(false);
  deathAnim->gameObject().SetActive(true);
}

void SlowboatAnimControl::PlayRebirth() {
  mainAnim->gameObject().SetActive(true);
  deathAnim->gameObject().SetActive(false);
}
