#pragma once
// The angry brain's animators: the living body plays its death, whose last event swaps in the corpse.
#include "enemies/Enemy.h"
#include "enemies/MobAnimControl.h"
#include "platform/animation/Animator.h"

class AngryBrain;

class AngryBrainAnimControl : public MobAnimControl {
 public:
  Ref<Enemy> baseEnemy;
  Ref<Animator> mainAnim;
  Ref<Animator> deathAnim;

  void Awake() override;
  void OnEnable() override;
  void PlayWalk() override { mainAnim->SetBool("walk", true); }
  void PlayAttack() override { mainAnim->SetTrigger("attack"); }
  void PlayHit() override { mainAnim->SetTrigger("hit"); }
  void PlayDeath() override { mainAnim->SetTrigger("death"); }
  /// The end of the death animation: the corpse takes the body's place.
  void PlayDeathProceed();
  void PlayRebirth() override;

  static void Describe(Fields<AngryBrainAnimControl>& f);
};

/// Takes the angry brain's animation events on its body animator.
class AngryBrainAnimTrigger : public Component {
 public:
  Ref<AngryBrain> baseController;
  Ref<AngryBrainAnimControl> animControl;

  void ShotEvent();
  void DeathEvent() { animControl->PlayDeathProceed(); }

  static void Describe(Fields<AngryBrainAnimTrigger>& f);
};
