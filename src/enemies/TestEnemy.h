#pragma once
// A target for test scenes: every bullet kind takes lives, and each loss is written to the log, so runs
// can be checked by what they print.
#include "enemies/Enemy.h"

class TestEnemy : public Enemy {
 public:
  using Enemy::Hit;
  void Awake() override {
    Enemy::Awake();
    traced_ = curLifes;
  }
  void Hit(int damage, BulletType type) override;
  void ShowLifes() override { TraceLoss(); }
  void Death() override;

  static void Describe(Fields<TestEnemy>& f) { f.Inherit<Enemy>(); }

 private:
  void TraceLoss();
  /// Lives at the last trace.
  int traced_ = 0;
};
