/*
 * Switches a tank between two looks, the animated hull and the wreck, so that one is hidden while
 * the other shows. Walk is a lasting flag on the animator, while hit and attack are one-off
 * triggers. The Play methods use mainAnim unchecked, which is why the content check insists on it.
 */
#include "enemies/tank/TankAnimController.h"

#include "enemies/CorpseSetup.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

void TankAnimController::Describe(Fields<TankAnimController>& f) {
  f.Inherit<MobAnimControl>();
  f("baseEnemy", &TankAnimController::baseEnemy);
  f("mainAnim", &TankAnimController::mainAnim);
  f("deathFX", &TankAnimController::deathFX);
  f("attack", &TankAnimController::attack);
  f.Check([](TankAnimController& t, const ReadContext& cx) {
    if (!t.mainAnim) cx.Sub("mainAnim").Fail("the tank's looks need the hull's animator");
    if (!t.baseEnemy) cx.Sub("baseEnemy").Fail("the tank's looks need their tank");
    // A length of zero or less is taken to mean that the controller has no clip of that name.
    // GetAttackTIme reads the same length, so a misspelt name is reported at load.
    if (t.mainAnim->controller() && t.mainAnim->GetClipLength(t.attack) <= 0) {
      cx.Sub("attack").Fail("no clip '" + t.attack + "' in " + t.mainAnim->controller()->name);
    }
  });
}

void TankAnimController::OnEnable() {
  // A wreck in a room the hero comes back to stays a wreck.
  CorpseSetup::RestoreNextFrame(*this, [this] {
    const bool dead = baseEnemy && baseEnemy->isDead();
    if (deathFX) deathFX->SetActive(dead);
    if (mainAnim) mainAnim->gameObject().SetActive(!dead);
  });
}

// A trigger stays set until a transition uses it, so one left over here could play a stale hit or
// attack when the tank is enabled again.
void TankAnimController::OnDisable() {
  if (!mainAnim) return;
  mainAnim->ResetTrigger("hit");
  mainAnim->ResetTrigger("attack");
  mainAnim->SetBool("walk", false);
}

void TankAnimController::PlayIdle() { mainAnim->SetBool("walk", false); }
void TankAnimController::PlayWalk() { mainAnim->SetBool("walk", true); }
void TankAnimController::PlayHit() { mainAnim->SetTrigger("hit"); }
void TankAnimController::PlayAttack() { mainAnim->SetTrigger("attack"); }

void TankAnimController::PlayDeath() {
  mainAnim->gameObject().SetActive(false);
  if (deathFX) deathFX->SetActive(true);
}

void TankAnimController::PlayRebirth() {
  mainAnim->gameObject().SetActive(true);
  if (deathFX) deathFX->SetActive(false);
}

float TankAnimController::GetAttackTIme() const { return mainAnim->GetClipLength(attack); }

REGISTER_COMPONENT(TankAnimController, "TankAnimController");
