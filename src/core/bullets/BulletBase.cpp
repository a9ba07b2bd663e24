/*
 * Plays the ability that matches the bullet's rank on each enemy hit; at rank 2 the first ability
 * steps in only when an existing second one reports no effect.
 */
#include "core/bullets/BulletBase.h"

#include "platform/content/TypeRegistry.h"

namespace Brimvault {

void BulletBase::EnemyHitted(Enemy& enemy) {
  Bullet::EnemyHitted(enemy);
  switch (GetRank()) {
    case 1:
      if (ability1) ability1->Play(&enemy);
      break;
    case 2:
      if (ability2 && !ability2->Play(&enemy) && ability1) ability1->Play(&enemy);
      break;
    default: break;
  }
}

int BulletBase::GetRank() {
  auto stock = GetAmmo();
  if (stock->GetRank() < 0) {
    stock->Add(5);
    stock->UseAmmo(5);
  }
  return stock->GetRank();
}

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::BulletBase, "BulletBase");
