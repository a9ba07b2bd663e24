/*
 * Turns the slytherin's actions into animator parameters and shows or hides the mound. Walking is
 * a bool that holds until changed, while the one-off actions are triggers, which wait until a
 * transition uses them. That is why `ResetAllTriggers` and `Death` clear pending ones.
 */
#include "enemies/slytherin/SlytherinAnimController.h"

#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

void SlytherinAnimController::Describe(Fields<SlytherinAnimController>& f) {
  f.Inherit<MobAnimControl>();
  f("anim", &SlytherinAnimController::anim);
  f("baseEnemy", &SlytherinAnimController::baseEnemy);
  f("undrgrndFX", &SlytherinAnimController::undrgrndFX);
  f.Check([](SlytherinAnimController& s, const ReadContext& cx) {
    if (!s.anim) cx.Sub("anim").Fail("the slytherin's looks need their animator");
    if (!s.baseEnemy) cx.Sub("baseEnemy").Fail("the slytherin's looks need their slytherin");
  });
}

void SlytherinAnimController::Awake() {
  MobAnimControl::Awake();
  if (anim) anim->SetBool("already_dead", false);
}

void SlytherinAnimController::OnEnable() {
  // The first enable comes before `Start`, so `isInitialized` is still false and the flag stays
  // off. On a later enable a dead slytherin sets it.
  if (anim && baseEnemy) anim->SetBool("already_dead", baseEnemy->isDead() && isInitialized);
}

void SlytherinAnimController::Stop() { anim->SetBool("walk", false); }
void SlytherinAnimController::Walk() { anim->SetBool("walk", true); }
void SlytherinAnimController::Attack() { anim->SetTrigger("attack"); }

void SlytherinAnimController::Appear() {
  anim->SetBool("walk", false);
  anim->SetTrigger("appear");
  if (undrgrndFX) undrgrndFX->SetActive(false);
}

void SlytherinAnimController::Disappear() {
  anim->SetTrigger("disappear");
  if (undrgrndFX) undrgrndFX->SetActive(true);
}

void SlytherinAnimController::Hit() {
  anim->SetTrigger("hit");
  if (undrgrndFX) undrgrndFX->SetActive(true);
}

// Pending surfacing, digging or hit triggers are cleared so that none of them can fire after the
// death clip has begun.
void SlytherinAnimController::Death() {
  anim->SetBool(IS_ALIVE_BOOLEAN, false);
  anim->ResetTrigger("appear");
  anim->ResetTrigger("disappear");
  anim->ResetTrigger("hit");
  anim->SetTrigger("death");
}

void SlytherinAnimController::Rebirth() {
  anim->SetTrigger("rebirth");
  // `OnEnable` may have set this if the corpse's object was switched off and on; it has to go
  // before the slytherin can look alive.
  anim->SetBool("already_dead", false);
  anim->SetBool(IS_ALIVE_BOOLEAN, true);
}

void SlytherinAnimController::ResetAllTriggers() {
  for (const char* t : {"attack", "hit", "appear", "disappear", "death", "rebirth"}) anim->ResetTrigger(t);
}

REGISTER_COMPONENT(SlytherinAnimController, "SlytherinAnimController");
