#pragma once
// Equips and stores the weapon skin. So far it keeps the equipped skin and its stored name; the gun's
// sprite, the loading on enable and the skin's stat multipliers are still to come.
#include <string>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"
#include "progression/SkinTypes.h"

class SkinManager_Weapon : public Component {
 public:
  /// The newest manager.
  static inline SingleInstance<SkinManager_Weapon, InstancePolicy::NewestWins> instance;
  /// Raised with the newly equipped skin.
  static inline Event<WeaponSkinType> OnWeaponChanged;

  WeaponSkinType currentWeaponSkinType = WeaponSkinType::DefaultDoubleBarrel;
  std::string prefsKey = "WEAPON_SKIN";

  void Awake() override;

  void Switch(WeaponSkinType type);
  /// Stores the value name of the equipped skin.
  void Save();

  static void Describe(Fields<SkinManager_Weapon>& f) { f("prefsKey", &SkinManager_Weapon::prefsKey); }
};
