/*
 * NextStep raises the stored chance, and Do rolls against it.
 */
#include "core/pickups/CollectableAmmoChance.h"

#include "platform/math/Mathf.h"
#include "platform/services/Random.h"
#include "progression/LevelConfigMan.h"

namespace Brimvault {

// A step of 3 turns 10 into 11.
void CollectableAmmoChance::NextStep() { currentChance_ = Mathf::Clamp(currentChance_ + step / 3.0f, 0.0f, 100.0f); }

bool CollectableAmmoChance::Do() {
  // A local copy keeps the boss boost out of the stored chance.
  float chance = currentChance_;
  if (LevelConfigMan::isInitialized() && LevelConfigMan::instance->isBossRoom()) chance += bossBoost;
  const bool success = Random::Range(0.0f, 100.0f) < chance;
  if (success) currentChance_ = baseChance;
  return success;
}

}  // namespace Brimvault
