/*
 * Carries a purchase from the stored flag through the result event to the product's effect, and
 * reads product descriptions into the class that their kind names. PurchaseSuccess stores the flag
 * before anything is reported, so a listener that reads the preference already finds it set. The
 * two registrations at the end share one folder: one serves products of each kind, the other
 * serves callers that need an ammunition pack.
 */
#include "progression/ShopProduct.h"

#include <filesystem>

#include "core/flow/Loader.h"
#include "platform/content/Assets.h"
#include "platform/core/Log.h"
#include "progression/ShopProductAmmo.h"
#include "progression/SkinManager_Weapon.h"
#include "services/localization/LocalizationDictionary.h"

namespace TarrowickGD {

void ShopProduct::PurchaseSuccess() {
  if (!isConsumable) Loader::SetBool(prefsKeyCode, true);
  NotifyAboutPurchaseResult(true);
}

// Listeners run before Apply, so they must not count on the effect being in place yet. A failed
// purchase raises the event and changes nothing else.
void ShopProduct::NotifyAboutPurchaseResult(bool result) {
  OnPurchaseResult.Raise(this, result);
  if (result) Apply();
}

void ShopProduct::Describe(Fields<ShopProduct>& f) {
  f("category", &ShopProduct::category);
  f("titleCode", &ShopProduct::titleCode);
  f("descCode", &ShopProduct::descCode);
  f("isConsumable", &ShopProduct::isConsumable);
  f("paymentType", &ShopProduct::paymentType);
  f("price", &ShopProduct::price);
  f("prefsKeyCode", &ShopProduct::prefsKeyCode);
  f("icon", &ShopProduct::icon);
}

std::string ShopProductAmmo::GetTitle() const { return LocalizationDictionary::GetWords(titleCode); }

}  // namespace TarrowickGD

namespace Brimvault::Shop {

void ShopProduct_Weapons::PurchaseSuccess() {
  ShopProduct::PurchaseSuccess();
  Apply();
}

void ShopProduct_Weapons::Apply() {
  // A scene without a weapon-skin manager keeps the purchase; the skin is equipped where one exists.
  if (!SkinManager_Weapon::instance) {
    Log::Warning("No weapon skin manager to equip {}", EnumToString(skinType));
    return;
  }
  SkinManager_Weapon::instance->Switch(skinType);
}

void ShopProduct_Weapons::Describe(Fields<ShopProduct_Weapons>& f) {
  f.Inherit<ShopProduct>();
  f("skinType", &ShopProduct_Weapons::skinType);
}

}  // namespace Brimvault::Shop

namespace {

// P::Describe fills the field table and ReadObject uses it to fill the new object from the JSON.
// The key "kind" is passed separately because it is no field of P; the caller has already used it
// to choose P.
template <class P>
std::shared_ptr<TarrowickGD::ShopProduct> ReadProduct(const Json& spec, const std::string& name) {
  auto product = std::make_shared<P>();
  Fields<P> fields;
  P::Describe(fields);
  ReadContext cx;
  cx.file = "products/" + name + ".json";
  fields.ReadObject(*product, spec, cx, {"kind"});
  return product;
}

// The initializer of this constant runs during static initialization, which registers both kinds
// without an explicit call.
const bool kProducts = [] {
  Assets::RegisterKind<TarrowickGD::ShopProduct>("products", [](const Json& spec, const std::string& name) {
    // A missing or non-string kind reads as the plain ShopProduct, so "kind": 3 does too; an
    // unknown string is an error that names the file.
    const std::string kind = spec.is_object() && spec.contains("kind") && spec["kind"].is_string()
                                 ? spec["kind"].get<std::string>()
                                 : "ShopProduct";
    if (kind == "ShopProduct") return ReadProduct<TarrowickGD::ShopProduct>(spec, name);
    if (kind == "ShopProduct_Weapons") return ReadProduct<Brimvault::Shop::ShopProduct_Weapons>(spec, name);
    if (kind == "ShopProductAmmo") return ReadProduct<TarrowickGD::ShopProductAmmo>(spec, name);
    throw ContentError("products/" + name + ".json", "kind", "unknown product kind '" + kind + "'");
  });
  // A pack named by a bullet's rank table is the catalogue's own object, so both see one purchase event.
  Assets::RegisterKind<TarrowickGD::ShopProductAmmo>("products", [](const Json& spec, const std::string& name) {
    std::shared_ptr<TarrowickGD::ShopProduct> product;
    // With a file of that name the pack is fetched as a ShopProduct, the type the catalogue holds.
    // Without one, the given description is read directly and makes an object of its own.
    if (std::filesystem::is_regular_file(Assets::root() / "products" / (name + ".json"))) {
      product = Assets::Get<TarrowickGD::ShopProduct>(name);
    } else {
      product = ReadProduct<TarrowickGD::ShopProductAmmo>(spec, name);
    }
    // The file may describe another kind, such as a weapon skin. The cast then gives null, and the
    // load fails here instead of handing out an empty pack.
    auto pack = std::dynamic_pointer_cast<TarrowickGD::ShopProductAmmo>(product);
    if (!pack) throw ContentError("products/" + name + ".json", "kind", "the product is not an ammunition pack");
    return pack;
  });
  return true;
}();

}  // namespace
