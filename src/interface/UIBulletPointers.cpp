#include "interface/UIBulletPointers.h"

#include "platform/content/TypeRegistry.h"

void UIBulletPointers::Awake() {
  if (instance && instance.Get() != this) {
    Destroy(this);
    return;
  }
  instance = this;
  isInitialized = true;
}

void UIBulletPointers::OnDestroy() {
  if (instance.Get() == this) isInitialized = false;
}

REGISTER_COMPONENT(UIBulletPointers, "UIBulletPointers");
