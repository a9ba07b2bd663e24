#pragma once
// The product catalogue on the persistent monetization root: the products grouped by category. The
// first catalogue created registers; a later one does not.
#include <memory>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progression/ShopProduct.h"

namespace TarrowickGD {

struct ProductList {
  ProductCategory category = ProductCategory::None;
  std::vector<std::shared_ptr<ShopProduct>> products;

  static const ProductList& empty();
  static void Describe(Fields<ProductList>& f) {
    f("category", &ProductList::category);
    f("products", &ProductList::products);
  }
};

class ShopBase : public Component {
 public:
  static inline SingleInstance<ShopBase, InstancePolicy::KeepFirst> instance;
  static bool isInitialized() { return static_cast<bool>(instance); }

  std::vector<ProductList> productLists;

  void Awake() override;

  /// The first list of that category, else an empty list.
  const ProductList& GetProductsListOfCategory(ProductCategory category) const;
  const std::vector<std::shared_ptr<ShopProduct>>& GetProductsOfCategory(ProductCategory category) const {
    return GetProductsListOfCategory(category).products;
  }

  static void Describe(Fields<ShopBase>& f) { f("productLists", &ShopBase::productLists); }
};

}  // namespace TarrowickGD
