/*
 * Plays the interact sound before raising the item's event with the item itself as argument; the
 * sound is requested even when nobody listens.
 */
#include "core/screens/ActivatedItem.h"

#include "platform/content/TypeRegistry.h"
#include "services/SFXManager.h"

namespace Brimvault {

REGISTER_COMPONENT(ActivatedItem, "ActivatedItem");

void ActivatedItem::Activate() {
  MakeActivateSound();
  if (!OnItemActivated.empty()) OnItemActivated.Raise(this);
}

void ActivatedItem::MakeActivateSound() { SFXManager::PlayInteractSFX(); }

void ActivatedItem::NotifyAboutActivating() { OnItemActivated.Raise(this); }

}  // namespace Brimvault
