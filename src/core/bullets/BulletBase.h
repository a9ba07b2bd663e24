#pragma once
// The base bullet kind: owned from the first time anything asks for its rank.
#include "core/bullets/Bullet.h"

namespace Brimvault {

class BulletBase : public Bullet {
 public:
  using Bullet::EnemyHitted;
  void EnemyHitted(Enemy& enemy) override;
  /// Grants and invests five items when the kind is not owned yet.
  int GetRank() override;

  static void Describe(Fields<BulletBase>& f) { f.Inherit<Bullet>(); }
};

}  // namespace Brimvault
