/*
 * Hands the setting to the ammunition manager if there is one, then gives each listed enemy a drop
 * component and initializes it at once, skipping empty entries.
 */
#include "enemies/TestRange.h"

#include "core/pickups/CollectableAmmoManager.h"
#include "core/pickups/CollectableAmmoSpawnerOnDeath.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(TestRange, "TestRange");

void TestRange::Start() {
  if (Brimvault::CollectableAmmoManager::instance) Brimvault::CollectableAmmoManager::instance->UpdateSetting(setting);
  for (const Ref<Enemy>& enemy : dropOnDeath) {
    if (enemy) enemy->gameObject().AddComponent<Brimvault::CollectableAmmoSpawnerOnDeath>()->InitializeOld();
  }
}
