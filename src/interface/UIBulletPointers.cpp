/*
 * Keeps a single instance and a flag that tells whether it is ready.
 */
#include "interface/UIBulletPointers.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticResets.h"

void UIBulletPointers::Awake() {
  if (!instance.Claim(*this)) return;
  isInitialized = true;
}

void UIBulletPointers::OnDestroy() {
  // A rejected duplicate must not clear the flag of the instance in use.
  if (instance.Is(*this)) isInitialized = false;
}

REGISTER_COMPONENT(UIBulletPointers, "UIBulletPointers");

RESET_STATICS(UIBulletPointers) { UIBulletPointers::isInitialized = false; }
