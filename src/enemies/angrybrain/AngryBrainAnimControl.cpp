#include "enemies/angrybrain/AngryBrainAnimControl.h"

#include "enemies/angrybrain/AngryBrain.h"
#include "enemies/CorpseSetup.h"
#include "enemies/RequiredFields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(AngryBrainAnimControl, "AngryBrainAnimControl");
REGISTER_COMPONENT(AngryBrainAnimTrigger, "AngryBrainAnimTrigger");

void AngryBrainAnimControl::Describe(Fields<AngryBrainAnimControl>& f) {
  f.Inherit<MobAnimControl>();
  f("baseEnemy", &AngryBrainAnimControl::baseEnemy);
  f("mainAnim", &AngryBrainAnimControl::mainAnim);
  f("deathAnim", &AngryBrainAnimControl::deathAnim);
  f.Check([](AngryBrainAnimControl& a, const ReadContext& cx) {
    RequireSet(cx, {{"mainAnim", bool(a.mainAnim)}, {"deathAnim", bool(a.deathAnim)}});
  });
}

void AngryBrainAnimControl::Awake() {
  MobAnimControl::Awake();
  deathAnim->gameObject().SetActive(false);
}

void AngryBrainAnimControl::OnEnable() {
  CorpseSetup::RestoreNextFrame(*this, [this] {
    CorpseSetup::SwapAnimators(baseEnemy && baseEnemy->isDead(), &mainAnim->gameObject(), deathAnim.Get());
  });
}

void AngryBrainAnimControl::PlayDeathProceed() {
  deathAnim->gameObject().SetActive(true);
  deathAnim->SetBool("already_dead", false);
  mainAnim->gameObject().SetActive(false);
}

void AngryBrainAnimControl::PlayRebirth() {
  deathAnim->gameObject().SetActive(false);
  mainAnim->gameObject().SetActive(true);
}

void AngryBrainAnimTrigger::Describe(Fields<AngryBrainAnimTrigger>& f) {
  f("baseController", &AngryBrainAnimTrigger::baseController);
  f("animControl", &AngryBrainAnimTrigger::animControl);
  f.Check([](AngryBrainAnimTrigger& t, const ReadContext& cx) {
    RequireSet(cx, {{"baseController", bool(t.baseController)}, {"animControl", bool(t.animControl)}});
  });
  f.Bind("ShotEvent", &AngryBrainAnimTrigger::ShotEvent);
  f.Bind("DeathEvent", &AngryBrainAnimTrigger::DeathEvent);
}

void AngryBrainAnimTrigger::ShotEvent() { baseController->Shot(); }
