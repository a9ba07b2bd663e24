#pragma once
// The angry brain's animators: the living body plays its death, whose last event swaps in the corpse.
#include "enemies/CorpseAnimControl.h"

class AngryBrain;

class AngryBrainAnimControl : public CorpseAnimControl<Animator> {
 public:
  // Idle is the base's: the walk bool stays as it was.
  void PlayWalk() override { mainAnim->SetBool("walk", true); }
  void PlayAttack() override { mainAnim->SetTrigger("attack"); }
  void PlayHit() override { mainAnim->SetTrigger("hit"); }
  void PlayDeath() override { mainAnim->SetTrigger("death"); }
  /// The end of the death animation: the corpse takes the body's place.
  void PlayDeathProceed() { ShowCollapsingCorpse(); }

  static void Describe(Fields<AngryBrainAnimControl>& f) { f.Inherit<CorpseAnimControl<Animator>>(); }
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
