#pragma once
// The persistent root that carries the bank and the product catalogue across scene changes.
#include "platform/core/Component.h"

namespace TarrowickGD {

class MonetizationDontDestroy : public Component {
 public:
  static inline Ref<MonetizationDontDestroy> instance;
  void Awake() override;
};

}  // namespace TarrowickGD
