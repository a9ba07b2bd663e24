#pragma once
// The persistent ammunition-drop manager. The first one stays for the whole program (a later copy
// destroys its object) and works on the drop data asset: it selects the chance table of the level setting
// being played, grows every chance of it each time the hero enters a room that still holds enemies, and
// drops one or two items of different kinds when asked, each only when its own chance roll succeeds.
#include <memory>
#include <vector>

#include "core/bullets/BulletType.h"
#include "core/pickups/CollectableAmmo.h"
#include "core/pickups/CollectableAmmoProperties.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector3.h"
#include "progression/LevelSetting.h"

class Room;

namespace Brimvault {

class CollectableAmmoManager : public Component {
 public:
  static inline SingleInstance<CollectableAmmoManager, InstancePolicy::KeepFirstAndPersist> instance;
  static inline bool isInitialized = false;

  /// The drop data (loaded once; its chances live as long as the program).
  std::shared_ptr<CollectableAmmoProperties> propertiesTemplate;

  void Awake() override;
  void OnDestroy() override;

  /// The level manager chose a setting: its table applies from now on (the last one starts over).
  void UpdateSetting(LevelSetting setting);
  /// Drops 1 or 2 items from the current table at the position; throws before any setting was chosen.
  void SpawnCollectableAmmo(const Vector3& position);
  /// One item of that kind at the position, no chance rolled.
  void SpawnCollectableAmmo(BulletType type, const Vector3& position);
  /// The current table's chances back to their base values.
  void ForceReset();
  /// The kinds of the current table, in table order (none before any setting was chosen).
  std::vector<BulletType> GetCurrentSettingBulletTypes() const;
  const std::vector<Ref<CollectableAmmo>>& GetPrefsArray() const;

  static void Describe(Fields<CollectableAmmoManager>& f) {
    f("propertiesTemplate", &CollectableAmmoManager::propertiesTemplate);
  }

 private:
  CollectableAmmoProperties& Properties() const;
  void OnRoomEntered(Room* room, bool cleared);
  void OnSettingChanged(LevelSetting setting) { UpdateSetting(setting); }
};

}  // namespace Brimvault
