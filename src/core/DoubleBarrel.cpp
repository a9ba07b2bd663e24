/*
 * Publishes the latest gun as the shared instance and clears the flag when that gun goes.
 */
#include "core/DoubleBarrel.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(DoubleBarrel, "DoubleBarrel");

void DoubleBarrel::Awake() {
  instance = this;
  isInitialized = true;
}

void DoubleBarrel::OnDestroy() {
  if (instance.Get() == this) isInitialized = false;
}

void DoubleBarrel::Shot() {}
