/*
 * Registers the product catalogue and finds a category's products by a linear search through the
 * authored lists.
 */
#include "progression/ShopBase.h"

#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(TarrowickGD::ShopBase, "ShopBase");

namespace TarrowickGD {

const ProductList& ProductList::empty() {
  // One shared static, so the reference returned for an absent category outlives the call.
  static const ProductList none;
  return none;
}

void ShopBase::Awake() {
  // A later catalogue neither registers nor goes away.
  if (!instance) instance.Claim(*this);
}

const ProductList& ShopBase::GetProductsListOfCategory(ProductCategory category) const {
  for (const ProductList& list : productLists) {
    if (list.category == category) return list;
  }
  return ProductList::empty();
}

}  // namespace TarrowickGD
