#pragma once
// An inert "enemy": it never takes its lives, so it counts as dead from the start, takes no damage and
// raises no death. A room holding only chests is cleared as soon as it is entered.
#include "enemies/Enemy.h"

class ChestDestroyable : public Enemy {
 public:
  void Hit(int, BulletType) override {}
  void Death() override {}

  static void Describe(Fields<ChestDestroyable>& f) { f.Inherit<Enemy>(); }
};
