#include "core/flow/LongLivedManagers.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(LongLivedManagers, "LongLivedManagers");

void LongLivedManagers::Awake() {
  // The managers below this root wake after it: a later copy switched off now never wakes them.
  if (instance && !instance.Is(*this)) gameObject().SetActive(false);
  instance.Claim(*this);
}
