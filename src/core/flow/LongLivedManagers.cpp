#include "core/flow/LongLivedManagers.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(LongLivedManagers, "LongLivedManagers");

void LongLivedManagers::Awake() {
  if (instance && instance.Get() != this) {
    // The managers below this root wake after it: switched off now, they never do.
    gameObject().SetActive(false);
    Destroy(&gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
}
