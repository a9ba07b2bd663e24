/*
 * Lets a roll at rank 2 choose between the two abilities; a failed roll or a missing second
 * ability leads to the first, but a second ability that was played without effect does not.
 */
#include "core/bullets/BulletCarbon.h"

#include "platform/content/TypeRegistry.h"

namespace Brimvault {

void BulletCarbon::Initialize() {
  Bullet::Initialize();
  chanceToCrit.emplace(carbonProperties.chanceToCrit);
}

void BulletCarbon::EnemyHitted(Enemy& enemy) {
  Bullet::EnemyHitted(enemy);
  switch (GetRank()) {
    case 1:
      if (ability1) ability1->Play(&enemy);
      break;
    case 2:
      // The crit ability rolls its own chance too.
      if (ability2 && chanceToCrit && chanceToCrit->IsEventTriggered()) {
        ability2->Play(&enemy);
      } else if (ability1) {
        ability1->Play(&enemy);
      }
      break;
    default: break;
  }
}

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::BulletCarbon, "BulletCarbon");
