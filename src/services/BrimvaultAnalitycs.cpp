#include "services/BrimvaultAnalitycs.h"

#include "platform/content/TypeRegistry.h"

namespace TarrowickGD {

void BrimvaultAnalitycs::Awake() {
  if (instance && instance.Get() != this) {
    Destroy(this);
    return;
  }
  instance = this;
  isInitialized = true;
  DontDestroyOnLoad(&gameObject());
}

void BrimvaultAnalitycs::OnDestroy() {
  if (instance.Get() == this) isInitialized = false;
}

}  // namespace TarrowickGD

REGISTER_COMPONENT(TarrowickGD::BrimvaultAnalitycs, "BrimvaultAnalitycs");
