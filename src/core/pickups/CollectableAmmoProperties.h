#pragma once
// The ammunition-drop data: the item template of each bullet kind and a chance table per level setting.
// It is an asset, loaded once (content/pickups/NAME.json) and shared, so the chances it holds grow and
// reset for the whole run of the program and are never stored.
//
//   { "ammoPrefs": ["ammo-base", ...],                       item templates, each with a CollectableAmmo
//     "settingsProperties": [ { "levelSetting": "laboratory",
//        "bulletChances": [ { "bulletType": "Base", "baseChance": 10, "step": 1, "bossBoost": 1 } ] } ] }
#include <string>
#include <vector>

#include "core/pickups/CollectableAmmo.h"
#include "core/pickups/CollectableAmmoChance.h"
#include "platform/content/Fields.h"

namespace Brimvault {

class CollectableAmmoProperties {
 public:
  std::vector<Ref<CollectableAmmo>> ammoPrefs;
  std::vector<CollectableAmmoSettingProperties> settingsProperties;

  /// Throws with the field's path.
  static CollectableAmmoProperties FromJson(const Json& spec);

  /// Every table back to its base chances.
  void Initialize();
  /// Resets the selected table, then selects the setting's; throws when it has none.
  void UpdateProperties(LevelSetting setting);
  /// The selected table, or nullptr.
  CollectableAmmoSettingProperties* currentSettingProperties();
  /// The selected table; throws "Current setting properties is NULL" when none is.
  CollectableAmmoSettingProperties& RequireCurrent();
  /// The item template of a kind; throws when there is none.
  const CollectableAmmo& PrefOf(BulletType type) const;

 private:
  int current_ = -1;
};

}  // namespace Brimvault
