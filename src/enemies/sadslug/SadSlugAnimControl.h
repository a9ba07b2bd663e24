#pragma once
// The slug's animators: the living body (walk, cast, hit) and the corpse, one shown at a time; the
// object turns round for the facing.
#include "platform/animation/Animator.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Enemy;

class SadSlugAnimControl : public Component {
 public:
  Ref<Transform> myTransforml;
  Vector3 rightRot = Vector3(0, 0, 0);
  Vector3 leftRot = Vector3(0, 180, 0);
  Ref<Enemy> baseEnemy;
  Ref<Animator> mainAnim;
  Ref<Animator> deathAnim;

  void Awake() override;
  void OnEnable() override;

  void PlayIdle();
  void PlayWalk();
  void PlayAttack();
  void PlayHit();
  void PlayDeath();
  void PlayRebirth();
  void TurnLeft();
  void TurnRight();

  static void Describe(Fields<SadSlugAnimControl>& f) {
    f("rightRot", &SadSlugAnimControl::rightRot);
    f("leftRot", &SadSlugAnimControl::leftRot);
    f("baseEnemy", &SadSlugAnimControl::baseEnemy);
    f("mainAnim", &SadSlugAnimControl::mainAnim);
    f("deathAnim", &SadSlugAnimControl::deathAnim);
  }

 private:
  /// Shows the corpse or the living body as the enemy is, a frame after the object came back.
  Routine RestorePose();
};
