#pragma once
// The sweety's animators: the living body, its gun, the corpse, and the particles of its burst.
#include "enemies/Enemy.h"
#include "enemies/MobAnimControl.h"
#include "platform/animation/Animator.h"

class SweetyAnimControl : public MobAnimControl {
 public:
  Ref<Enemy> baseEnemy;
  Ref<GameObject> deathParticles;
  Ref<Animator> mainAnim;
  Ref<Animator> deathAnim;
  Ref<Animator> gunAnim;

  void Awake() override;
  void OnEnable() override;
  void PlayIdle() override { mainAnim->SetBool("walk", false); }
  void PlayWalk() override { mainAnim->SetBool("walk", true); }
  void PlayAttack() override { gunAnim->SetTrigger("shot"); }
  void PlayHit() override { mainAnim->SetTrigger("hit"); }
  void PlayDeath() override;
  void PlayRebirth() override;

  static void Describe(Fields<SweetyAnimControl>& f);
};

/// An empty marker on the sweety's body animator.
class SweetyAnimTrigger : public Component {
 public:
  static void Describe(Fields<SweetyAnimTrigger>&) {}
};
