/*
 * Registers the component, whose Awake offers itself for the shared slot that keeps the first
 * claimant.
 */
#include "progression/MonetizationDontDestroy.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(TarrowickGD::MonetizationDontDestroy, "MonetizationDontDestroy");

namespace TarrowickGD {

void MonetizationDontDestroy::Awake() {
  instance.Claim(*this);
}

}  // namespace TarrowickGD
