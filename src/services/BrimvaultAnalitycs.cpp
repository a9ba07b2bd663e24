#include "services/BrimvaultAnalitycs.h"

#include "core/flow/PersistentInstance.h"
#include "platform/analytics/Analytics.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(TarrowickGD::BrimvaultAnalitycs, "BrimvaultAnalitycs");

namespace TarrowickGD {

void BrimvaultAnalitycs::Awake() {
  if (!KeepFirstInstance(*this, instance)) return;
  isInitialized = true;
}

void BrimvaultAnalitycs::OnDestroy() {
  if (instance.Get() == this) isInitialized = false;
}

void BrimvaultAnalitycs::RegisterPlayerDeath() {
  ++deathCount;
  if (useAnalitycs) Analytics::CustomEvent("Death");
}

}  // namespace TarrowickGD
