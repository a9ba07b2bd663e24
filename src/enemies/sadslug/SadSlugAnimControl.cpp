#include "enemies/sadslug/SadSlugAnimControl.h"

#include "enemies/Enemy.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

void SadSlugAnimControl::Awake() {
  myTransforml = &transform();
  if (deathAnim) deathAnim->gameObject().SetActive(false);
}

void SadSlugAnimControl::OnEnable() { StartRoutine("RestorePose", RestorePose()); }

Routine SadSlugAnimControl::RestorePose() {
  co_await NextFrame{};
  const bool dead = baseEnemy && baseEnemy->isDead();
  if (mainAnim) mainAnim->gameObject().SetActive(!dead);
  if (deathAnim) {
    deathAnim->gameObject().SetActive(dead);
    deathAnim->SetBool("already_dead", dead);
  }
}

void SadSlugAnimControl::PlayIdle() {
  if (mainAnim) mainAnim->SetBool("walk", false);
}

void SadSlugAnimControl::PlayWalk() {
  if (mainAnim) mainAnim->SetBool("walk", true);
}

void SadSlugAnimControl::PlayAttack() {
  if (mainAnim) mainAnim->SetTrigger("cast");
}

void SadSlugAnimControl::PlayHit() {
  if (mainAnim) mainAnim->SetTrigger("hit");
}

void SadSlugAnimControl::PlayDeath() {
  if (deathAnim) {
    deathAnim->gameObject().SetActive(true);
    deathAnim->SetBool("already_dead", false);
  }
  if (mainAnim) mainAnim->gameObject().SetActive(false);
}

void SadSlugAnimControl::PlayRebirth() {
  if (mainAnim) mainAnim->gameObject().SetActive(true);
  if (deathAnim) deathAnim->gameObject().SetActive(false);
}

void SadSlugAnimControl::TurnLeft() {
  if (myTransforml) myTransforml->SetLocalEulerAngles(leftRot);
}

void SadSlugAnimControl::TurnRight() {
  if (myTransforml) myTransforml->SetLocalEulerAngles(rightRot);
}

REGISTER_COMPONENT(SadSlugAnimControl, "SadSlugAnimControl");
