#pragma once
// The persistent ammunition-drop manager. So far it holds the item templates and makes one item of a
// kind on request; the drop tables per level setting are still to come.
#include <vector>

#include "core/bullets/BulletType.h"
#include "core/pickups/CollectableAmmo.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector3.h"
#include "progression/LevelSetting.h"

namespace Brimvault {

class CollectableAmmoManager : public Component {
 public:
  static inline SingleInstance<CollectableAmmoManager, InstancePolicy::KeepFirstAndPersist> instance;
  static inline bool isInitialized = false;

  std::vector<Ref<CollectableAmmo>> ammoPrefs;
  /// The setting whose drop chances apply.
  LevelSetting currentSetting = LevelSetting::laboratory;

  void Awake() override;
  void OnDestroy() override;

  const std::vector<Ref<CollectableAmmo>>& GetPrefsArray() const { return ammoPrefs; }
  /// One item of that kind at the position, no chance rolled.
  /// The level manager chose a setting.
  void UpdateSetting(LevelSetting setting) { currentSetting = setting; }
  void SpawnCollectableAmmo(BulletType type, const Vector3& position);

  static void Describe(Fields<CollectableAmmoManager>& f) { f("ammoPrefs", &CollectableAmmoManager::ammoPrefs); }
};

}  // namespace Brimvault
