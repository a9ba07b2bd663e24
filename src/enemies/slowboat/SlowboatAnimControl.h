#pragma once
// The slowboat's animators: the body (through its trigger relay) and the corpse, swapped in at death by
// the base's plain swap.
#include "enemies/CorpseAnimControl.h"
#include "enemies/slowboat/SlowboatAnimTrigger.h"

class SlowboatAnimControl : public CorpseAnimControl<Brimvault::SlowboatAnimTrigger> {
 public:
  void PlayIdle() override { mainAnim->PlayIdle(); }
  void PlayHit() override { mainAnim->PlayHit(); }

  static void Describe(Fields<SlowboatAnimControl>& f) {
    f.Inherit<CorpseAnimControl<Brimvault::SlowboatAnimTrigger>>();
  }
};
