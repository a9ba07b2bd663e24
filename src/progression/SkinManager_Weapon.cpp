/*
 * Equips a weapon skin: the value is set and its name stored before OnWeaponChanged is raised, so
 * listeners find both up to date.
 */
#include "progression/SkinManager_Weapon.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticResets.h"
#include "platform/services/Prefs.h"

REGISTER_COMPONENT(SkinManager_Weapon, "SkinManager_Weapon");

RESET_STATICS(SkinManager_Weapon) { SkinManager_Weapon::OnWeaponChanged.Clear(); }

void SkinManager_Weapon::Awake() {
  // The older manager is destroyed before the claim, while instance still refers to it.
  if (instance && !instance.Is(*this)) Destroy(instance.Get());
  instance.Claim(*this);
}

void SkinManager_Weapon::Switch(WeaponSkinType type) {
  currentWeaponSkinType = type;
  Save();
  OnWeaponChanged.Raise(currentWeaponSkinType);
}

void SkinManager_Weapon::Save() { Prefs::SetString(prefsKey, EnumToString(currentWeaponSkinType)); }
