#pragma once
// The tank's looks: the living hull's animator (walk, hit, attack) and the wreck shown instead when it
// dies. The attack clip's length is how long an attack holds the tank.
#include <string>

#include "enemies/MobAnimControl.h"

class Animator;
class Enemy;

class TankAnimController : public MobAnimControl {
 public:
  Ref<Enemy> baseEnemy;
  /// The animator of the living tank.
  Ref<Animator> mainAnim;
  /// The wreck.
  Ref<GameObject> deathFX;
  /// The attack clip of `mainAnim`'s controller.
  std::string attack = "attack";

  void OnEnable() override;
  void OnDisable() override;

  void PlayIdle() override;
  void PlayWalk() override;
  void PlayHit() override;
  void PlayAttack() override;
  void PlayDeath() override;
  void PlayRebirth() override;
  /// The attack clip's length in seconds.
  float GetAttackTIme() const;

  static void Describe(Fields<TankAnimController>& f);
};
