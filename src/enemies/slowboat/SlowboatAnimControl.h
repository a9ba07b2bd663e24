#pragma once
// The slowboat's animators: the body (through its trigger relay) and the corpse, swapped in at death.
#include "enemies/slowboat/SlowboatAnimTrigger.h"
#include "enemies/Enemy.h"
#include "enemies/MobAnimControl.h"
#include "platform/animation/Animator.h"

class SlowboatAnimControl : public MobAnimControl {
 public:
  Ref<Enemy> baseEnemy;
  Ref<Brimvault::SlowboatAnimTrigger> mainAnim;
  Ref<Animator> deathAnim;

  void Awake() override;
  void OnEnable() override;
  void PlayIdle() override { mainAnim->PlayIdle(); }
  void PlayHit() override { mainAnim->PlayHit(); }
  void PlayDeath() override;
  void PlayRebirth() override;

  static void Describe(Fields<SlowboatAnimControl>& f);
};
