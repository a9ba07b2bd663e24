/*
 * Adds the pile's coins to the session currency and logs the amount before the base class finishes
 * collecting.
 */
#include "core/pickups/CollectableObjectKMF.h"

#include "platform/core/Log.h"
#include "progression/Bank.h"

void CollectableObjectKMF::Collect() {
  TarrowickGD::Bank::AddMainCurrencySession(count);
  Log::Info("Pick-up: run money +{}", count);
  CollectableObject::Collect();
}
