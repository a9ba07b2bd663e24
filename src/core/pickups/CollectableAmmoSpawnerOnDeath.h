#pragma once
// An ammunition drop waiting for its enemy's death: a room puts it on one enemy when the hero enters
// (InitializeOld, the regular enemy's OnDeath), a boss carries it (InitializeNew, the boss's OnDead). It
// drops once at its muzzle (or its own object) and removes itself.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Enemy;
namespace Brimvault::Enemies {
class EnemyNew;
}

namespace Brimvault {

class CollectableAmmoSpawnerOnDeath : public Component {
 public:
  Ref<Transform> spawnMuzzle;

  void InitializeOld();
  void InitializeNew();
  void OnDestroy() override;

  static void Describe(Fields<CollectableAmmoSpawnerOnDeath>& f) {
    f("spawnMuzzle", &CollectableAmmoSpawnerOnDeath::spawnMuzzle);
  }

 private:
  void OnEnemyDeath(Enemy* enemy);
  void OnBossDead(Enemies::EnemyNew* boss);
  void Unsubscribe();
  void Drop();
};

}  // namespace Brimvault
