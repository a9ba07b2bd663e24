#pragma once
// The slug's animators: the living body (walk, cast, hit) and the corpse, one shown at a time; the
// wrapper turns round for the facing.
#include "enemies/MobAnimControl.h"
#include "platform/animation/Animator.h"

class Enemy;

class SadSlugAnimControl : public MobAnimControl {
 public:
  Ref<Enemy> baseEnemy;
  Ref<Animator> mainAnim;
  Ref<Animator> deathAnim;

  void Awake() override;
  void OnEnable() override;

  void PlayIdle() override { mainAnim->SetBool("walk", false); }
  void PlayWalk() override { mainAnim->SetBool("walk", true); }
  void PlayAttack() override { mainAnim->SetTrigger("cast"); }
  void PlayHit() override { mainAnim->SetTrigger("hit"); }
  void PlayDeath() override;
  void PlayRebirth() override;

  static void Describe(Fields<SadSlugAnimControl>& f);
};
