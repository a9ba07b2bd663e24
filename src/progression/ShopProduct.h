#pragma once
// A product of the shop: an authored record (content/products/<name>.json) that buys itself and reports
// the result through its own event. This holds the forced purchase and the weapon-skin kind that the
// first-play grant needs and the ammunition packs; paid purchases and the other kinds are still to come.
//
// A product file names its kind: { "kind": "ShopProduct_Weapons", "category": "Weapon", "skinType": "Crone", ... }
#include <memory>
#include <string>

#include "platform/content/Fields.h"
#include "platform/core/Event.h"
#include "platform/render/Image.h"
#include "progression/SkinTypes.h"

namespace TarrowickGD {

enum class PaymentType { MainCurrency = 0, SecondaryCurrency = 1, ADCurrency = 3 };
enum class ProductCategory { None = 0, Bullet = 1, Ammo = 2, Clothes = 3, Weapon = 4, Action = 6 };

}  // namespace TarrowickGD

ENUM_NAMES(TarrowickGD::PaymentType, {TarrowickGD::PaymentType::MainCurrency, "MainCurrency"},
           {TarrowickGD::PaymentType::SecondaryCurrency, "SecondaryCurrency"},
           {TarrowickGD::PaymentType::ADCurrency, "ADCurrency"});
ENUM_NAMES(TarrowickGD::ProductCategory, {TarrowickGD::ProductCategory::None, "None"},
           {TarrowickGD::ProductCategory::Bullet, "Bullet"}, {TarrowickGD::ProductCategory::Ammo, "Ammo"},
           {TarrowickGD::ProductCategory::Clothes, "Clothes"}, {TarrowickGD::ProductCategory::Weapon, "Weapon"},
           {TarrowickGD::ProductCategory::Action, "Action"});

namespace TarrowickGD {

class ShopProduct {
 public:
  virtual ~ShopProduct() = default;

  ProductCategory category = ProductCategory::None;
  std::string titleCode;
  std::string descCode;
  bool isConsumable = false;
  PaymentType paymentType = PaymentType::MainCurrency;
  int price = 0;
  /// The picture the shop and the popups show for it.
  std::shared_ptr<const Image> icon;
  /// The preference key of the purchase flag, unique per product.
  std::string prefsKeyCode;

  /// Raised with the product and whether the purchase succeeded.
  Event<ShopProduct*, bool> OnPurchaseResult;

  /// The purchase without any test or payment.
  virtual void PurchaseForced() { PurchaseSuccess(); }
  /// Stores the purchase flag (not for consumables), then reports success.
  virtual void PurchaseSuccess();
  /// The product's effect; nothing in the base.
  virtual void Apply() {}
  /// Raises OnPurchaseResult; on success then applies the product.
  void NotifyAboutPurchaseResult(bool result);
  /// The title: the text code itself in the base.
  virtual std::string GetTitle() const { return titleCode; }

  static void Describe(Fields<ShopProduct>& f);
};

}  // namespace TarrowickGD

namespace Brimvault::Shop {

/// A weapon skin; applying it equips the skin.
class ShopProduct_Weapons : public TarrowickGD::ShopProduct {
 public:
  WeaponSkinType skinType = WeaponSkinType::DefaultDoubleBarrel;

  void PurchaseSuccess() override;
  void Apply() override;

  static void Describe(Fields<ShopProduct_Weapons>& f);
};

}  // namespace Brimvault::Shop
