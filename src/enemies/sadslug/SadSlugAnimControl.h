#pragma once
// The slug's animators: the living body (walk, cast, hit) and the corpse, one shown at a time; the
// wrapper turns round for the facing.
#include "enemies/CorpseAnimControl.h"

class SadSlugAnimControl : public CorpseAnimControl<Animator> {
 public:
  void PlayIdle() override { mainAnim->SetBool("walk", false); }
  void PlayWalk() override { mainAnim->SetBool("walk", true); }
  void PlayAttack() override { mainAnim->SetTrigger("cast"); }
  void PlayHit() override { mainAnim->SetTrigger("hit"); }
  void PlayDeath() override { ShowCollapsingCorpse(); }

  static void Describe(Fields<SadSlugAnimControl>& f) { f.Inherit<CorpseAnimControl<Animator>>(); }
};
