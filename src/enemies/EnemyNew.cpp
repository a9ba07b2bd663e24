/*
 * Takes lives off and raises the hit event before the death event, ignoring hits once no lives are
 * left.
 */
#include "enemies/EnemyNew.h"

#include "platform/content/TypeRegistry.h"

namespace Brimvault::Enemies {

void EnemyNew::Hit(int damage) {
  if (lifesCurrent <= 0) return;
  lifesCurrent -= damage;
  OnHitted.Raise(this, damage);
  if (lifesCurrent <= 0) Death();
}

void EnemyNew::Death() {
  // Overkill goes below zero (2 lives less 5 is -3), so the count is brought back to 0 before
  // OnDead runs.
  lifesCurrent = 0;
  OnDead.Raise(this);
}

}  // namespace Brimvault::Enemies

REGISTER_COMPONENT(Brimvault::Enemies::EnemyNew, "EnemyNew");
