#pragma once
// The persistent root that carries the bank and the product catalogue across scene changes.
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace TarrowickGD {

class MonetizationDontDestroy : public Component {
 public:
  static inline SingleInstance<MonetizationDontDestroy, InstancePolicy::KeepFirstAndPersist> instance;
  void Awake() override;
};

}  // namespace TarrowickGD
