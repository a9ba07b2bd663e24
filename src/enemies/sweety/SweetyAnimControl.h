#pragma once
// The sweety's animators: the living body, its gun, the corpse, and the particles of its burst, shown
// from its death until it is reborn or its room lights again.
#include "enemies/CorpseAnimControl.h"

class SweetyAnimControl : public CorpseAnimControl<Animator> {
 public:
  Ref<GameObject> deathParticles;
  Ref<Animator> gunAnim;

  void Awake() override;
  void PlayIdle() override { mainAnim->SetBool("walk", false); }
  void PlayWalk() override { mainAnim->SetBool("walk", true); }
  void PlayAttack() override { gunAnim->SetTrigger("shot"); }
  void PlayHit() override { mainAnim->SetTrigger("hit"); }
  void PlayDeath() override;
  void PlayRebirth() override;

  static void Describe(Fields<SweetyAnimControl>& f);

 protected:
  void RestoreCorpse() override;

 private:
  void ShowParticles(bool on);
};

/// An empty marker on the sweety's body animator.
class SweetyAnimTrigger : public Component {
 public:
  static void Describe(Fields<SweetyAnimTrigger>&) {}
};
