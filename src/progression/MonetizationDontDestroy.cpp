#include "progression/MonetizationDontDestroy.h"

#include "core/flow/PersistentInstance.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(TarrowickGD::MonetizationDontDestroy, "MonetizationDontDestroy");

namespace TarrowickGD {

void MonetizationDontDestroy::Awake() {
  KeepFirstInstance(*this, instance);
}

}  // namespace TarrowickGD
