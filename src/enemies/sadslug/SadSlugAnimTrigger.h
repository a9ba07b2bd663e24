/*
 * Hands two named clip events on to the slug in `baseEnemy`. `Describe` binds the names to the
 * methods, and while `baseEnemy` is empty an event does nothing.
 */
#pragma once
// Receives the slug's cast events on its body's animator object.
#include "enemies/sadslug/SadSlug.h"

class SadSlugAnimTrigger : public Component {
 public:
  Ref<SadSlug> baseEnemy;

  void RebirthSkill() {
    if (baseEnemy) baseEnemy->RebirthSkill();
  }
  void CastIsOver() {
    if (baseEnemy) baseEnemy->CastIsOver();
  }

  static void Describe(Fields<SadSlugAnimTrigger>& f) {
    f("baseEnemy", &SadSlugAnimTrigger::baseEnemy);
    f.Bind("RebirthSkill", &SadSlugAnimTrigger::RebirthSkill);
    f.Bind("CastIsOver", &SadSlugAnimTrigger::CastIsOver);
  }
};
