#pragma once
// The older catalogue (no namespace; not TarrowickGD::ShopBase). Its item lookups find nothing in this
// game, so its random "not bought yet" questions answer the kind's default value. So far only those
// questions; ownership tests, buys and the reset are still to come.
#include "core/bullets/BulletType.h"
#include "progression/SkinTypes.h"

class ShopBase {
 public:
  static BulletType GetRandomBullet_NotBought() { return BulletType::Base; }
  static WeaponSkinType GetRandomWeapon_NotBought() { return WeaponSkinType::DefaultDoubleBarrel; }
  static CharacterSkinType GetRandomClothes_NotBought() { return CharacterSkinType::Default; }
};
