/*
 * Subscribes to the death event of the enemy or boss on the same object and makes one drop attempt
 * when it fires. Both handlers lead to Drop, which unsubscribes, turns to the manager for the item
 * and destroys the component. With no manager the attempt is skipped, and the component still
 * goes.
 */
#include "core/pickups/CollectableAmmoSpawnerOnDeath.h"

#include <exception>

#include "core/flow/Logger.h"
#include "core/pickups/CollectableAmmoManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyNew.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

REGISTER_COMPONENT(Brimvault::CollectableAmmoSpawnerOnDeath, "CollectableAmmoSpawnerOnDeath");

namespace Brimvault {

void CollectableAmmoSpawnerOnDeath::InitializeOld() {
  if (auto* enemy = GetComponent<Enemy>()) enemy->OnDeath.Add(this, &CollectableAmmoSpawnerOnDeath::OnEnemyDeath);
}

void CollectableAmmoSpawnerOnDeath::InitializeNew() {
  if (auto* boss = GetComponent<Enemies::EnemyNew>()) boss->OnDead.Add(this, &CollectableAmmoSpawnerOnDeath::OnBossDead);
}

void CollectableAmmoSpawnerOnDeath::OnDestroy() { Unsubscribe(); }

void CollectableAmmoSpawnerOnDeath::Unsubscribe() {
  // Either Initialize method may have run, so both events are cleared.
  if (auto* enemy = GetComponent<Enemy>()) enemy->OnDeath.Remove(this, &CollectableAmmoSpawnerOnDeath::OnEnemyDeath);
  if (auto* boss = GetComponent<Enemies::EnemyNew>()) boss->OnDead.Remove(this, &CollectableAmmoSpawnerOnDeath::OnBossDead);
}

void CollectableAmmoSpawnerOnDeath::OnEnemyDeath(Enemy*) { Drop(); }
void CollectableAmmoSpawnerOnDeath::OnBossDead(Enemies::EnemyNew*) { Drop(); }

void CollectableAmmoSpawnerOnDeath::Drop() {
  // Comes first, so a death event raised again meanwhile can't cause a second drop.
  Unsubscribe();
  if (CollectableAmmoManager::isInitialized && CollectableAmmoManager::instance) {
    Logger::Log(true, "Dead");
    const Vector3 at = (spawnMuzzle ? *spawnMuzzle : transform()).position();
    // A failed drop (no setting chosen yet, say) is reported, and the enemy's death goes on.
    try {
      CollectableAmmoManager::instance->SpawnCollectableAmmo(at);
    } catch (const std::exception& e) {
      Log::Error("{}", e.what());
    }
  }
  // Removes this component, not the enemy's object; OnDestroy then unsubscribes again.
  Destroy(this);
}

}  // namespace Brimvault
