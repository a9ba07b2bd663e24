#pragma once
// An ammunition pack in the shop: `ammoCount` items of one bullet kind. Buying it has no effect of its
// own; the screens that sell it add the items to the player's stock.
//
//   { "kind": "ShopProductAmmo", "category": "Ammo", "bulletType": "Electric", "ammoCount": 2, "icon": "ammo-electric-icon", ... }
#include "core/bullets/BulletType.h"
#include "progression/ShopProduct.h"

namespace TarrowickGD {

class ShopProductAmmo : public ShopProduct {
 public:
  BulletType bulletType = BulletType::Base;
  int ammoCount = 0;

  /// The localised title.
  std::string GetTitle() const override;

  static void Describe(Fields<ShopProductAmmo>& f) {
    f.Inherit<ShopProduct>();
    f("bulletType", &ShopProductAmmo::bulletType);
    f("ammoCount", &ShopProductAmmo::ammoCount);
  }
};

}  // namespace TarrowickGD
