/*
 * Sets the small pieces that PopupWin places or switches: the boss marker, the ammunition items
 * and the price tags. Each reference is tested before use, so a template may leave out an icon or
 * a text. An item joins two sources, the shop catalogue for its picture and BulletManager for its
 * count.
 */
#include "interface/popups/PopupWinParts.h"

#include "core/bullets/BulletManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "progression/ShopBase.h"
#include "progression/ShopProductAmmo.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(PopupWin_BossMarker, "PopupWin_BossMarker");
REGISTER_COMPONENT(PopupWin_ItemGizmo, "PopupWin_ItemGizmo");
REGISTER_COMPONENT(PricePanel, "PricePanel");

void PopupWin_BossMarker::Activate() {
  if (marker) marker->SetActive(true);
}

void PopupWin_BossMarker::Deactivate() {
  if (marker) marker->SetActive(false);
}

std::shared_ptr<const Image> PopupWin_ItemGizmo::IconOf(BulletType bulletType) {
  if (!TarrowickGD::ShopBase::instance) return nullptr;
  for (const auto& product : TarrowickGD::ShopBase::instance->GetProductsOfCategory(TarrowickGD::ProductCategory::Ammo)) {
    // Every Ammo product should be a pack; one that is not is passed over.
    const auto* pack = dynamic_cast<const TarrowickGD::ShopProductAmmo*>(product.get());
    // The first pack of the kind decides, even if its own icon is empty; later packs are not
    // tried.
    if (pack && pack->bulletType == bulletType) return pack->icon;
  }
  return nullptr;
}

void PopupWin_ItemGizmo::Setup(BulletType bulletType) {
  currentBulletType = bulletType;
  if (auto icon = IconOf(bulletType); icon && imgIcon) imgIcon->sprite = std::move(icon);
  // Reads the session count at this moment, or 0 without a manager; the text does not follow later
  // changes.
  const int collected = BulletManager::instance ? BulletManager::instance->GetAmmoSessionCount(bulletType) : 0;
  if (textValue) textValue->text = std::to_string(collected);
}

void PricePanel::Price::Activate(const std::string& title, const std::string& price, std::shared_ptr<const Image> icon) {
  if (priceObject) priceObject->SetActive(true);
  if (textTitle) textTitle->text = title;
  if (textPrice) textPrice->text = price;
  // A null icon keeps the present sprite, which PopupWin relies on when it sets only title and
  // price.
  if (imageIcon && icon) imageIcon->sprite = std::move(icon);
}

void PricePanel::Price::Deactivate() {
  if (priceObject) priceObject->SetActive(false);
}

}  // namespace Brimvault::UI
