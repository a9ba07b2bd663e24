#pragma once
// An enemy for test scenes, made of shapes: a red body that turns into a grey corpse. The typed hit is
// the plain hit; its radar hands it the hero, and with a bullet template it shoots at the hero every
// `shotInterval` seconds. Every loss of lives is written to the log, so runs can be checked by what they
// print.
#include "enemies/Enemy.h"

class PlayerRadar;

class TestEnemy : public Enemy {
 public:
  /// The living look and the corpse; one of them shows.
  Ref<GameObject> body;
  Ref<GameObject> corpse;
  Ref<PlayerRadar> radar;
  /// An enemy bullet template; empty: the enemy never shoots.
  Ref<GameObject> bulletTemplate;
  /// Where its bullets start (the enemy itself when empty).
  Ref<Transform> muzzle;
  float shotInterval = 2;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Hit(int damage, BulletType type) override;
  void Death() override;
  void Rebirth() override;
  /// One bullet at the target, unless dead, without a target or during the last chance.
  void Shoot();

  static void Describe(Fields<TestEnemy>& f);

 private:
  Routine ShotLoop();
  void ShowPose();
  void TraceLoss();
  /// Lives at the last trace.
  int traced_ = 0;
};
