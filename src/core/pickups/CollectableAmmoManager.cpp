#include "core/pickups/CollectableAmmoManager.h"

#include <stdexcept>

#include "core/pickups/CollectableObjectKMF.h"
#include "dungeon/Room.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticResets.h"
#include "platform/services/Random.h"
#include "progression/Setting.h"

REGISTER_COMPONENT(Brimvault::CollectableAmmo, "CollectableAmmo");
REGISTER_COMPONENT(CollectableObjectKMF, "CollectableObjectKMF");
REGISTER_COMPONENT(Brimvault::CollectableAmmoManager, "CollectableAmmoManager");

RESET_STATICS(CollectableAmmoManager) { Brimvault::CollectableAmmoManager::isInitialized = false; }

namespace Brimvault {

void CollectableAmmoManager::Awake() {
  if (!instance.Claim(*this)) return;
  isInitialized = true;
  if (propertiesTemplate) propertiesTemplate->Initialize();
  Room::OnRoomEntered.Add(this, &CollectableAmmoManager::OnRoomEntered);
  Setting::OnSettingChanged.Add(this, &CollectableAmmoManager::OnSettingChanged);
}

void CollectableAmmoManager::OnDestroy() {
  if (!instance.Is(*this)) return;
  isInitialized = false;
  Room::OnRoomEntered.Remove(this, &CollectableAmmoManager::OnRoomEntered);
  Setting::OnSettingChanged.Remove(this, &CollectableAmmoManager::OnSettingChanged);
}

CollectableAmmoProperties& CollectableAmmoManager::Properties() const {
  if (!propertiesTemplate) throw std::runtime_error("The ammunition drop manager has no drop data");
  return *propertiesTemplate;
}

void CollectableAmmoManager::UpdateSetting(LevelSetting setting) { Properties().UpdateProperties(setting); }

void CollectableAmmoManager::OnRoomEntered(Room*, bool cleared) {
  if (cleared || !propertiesTemplate) return;
  // Before any setting was chosen there is no table to grow: nothing happens.
  if (auto* table = propertiesTemplate->currentSettingProperties()) {
    for (CollectableAmmoChance& chance : table->bulletChances) chance.NextStep();
  }
}

void CollectableAmmoManager::SpawnCollectableAmmo(const Vector3& position) {
  CollectableAmmoSettingProperties& table = Properties().RequireCurrent();
  const int count = Random::Range(1, 3);
  std::vector<CollectableAmmoChance*> candidates;
  for (CollectableAmmoChance& chance : table.bulletChances) candidates.push_back(&chance);
  int made = 0;
  while (made < count && !candidates.empty()) {
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    CollectableAmmoChance& chance = *candidates[static_cast<std::size_t>(pick)];
    if (chance.Do()) {
      SpawnCollectableAmmo(chance.bulletType, position);
      ++made;
    }
    candidates.erase(candidates.begin() + pick);
  }
}

void CollectableAmmoManager::SpawnCollectableAmmo(BulletType type, const Vector3& position) {
  Instantiate(Properties().PrefOf(type), position, Quaternion::identity());
}

void CollectableAmmoManager::ForceReset() { Properties().RequireCurrent().Reset(); }

std::vector<BulletType> CollectableAmmoManager::GetCurrentSettingBulletTypes() const {
  std::vector<BulletType> out;
  if (!propertiesTemplate) return out;
  if (auto* table = propertiesTemplate->currentSettingProperties()) {
    for (const CollectableAmmoChance& chance : table->bulletChances) out.push_back(chance.bulletType);
  }
  return out;
}

const std::vector<Ref<CollectableAmmo>>& CollectableAmmoManager::GetPrefsArray() const {
  static const std::vector<Ref<CollectableAmmo>> none;
  return propertiesTemplate ? propertiesTemplate->ammoPrefs : none;
}

}  // namespace Brimvault
