/*
 * Polls the bullet manager and switches a row of markers to match.
 */
#include "interface/hud/BulletsHandler.h"

#include <algorithm>

#include "core/bullets/BulletManager.h"
#include "platform/content/TypeRegistry.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(BulletsHandler, "BulletsHandler");

void BulletsHandler::Update() {
  // With one bullet ready, marker 0 is on and the others off; no manager counts as 0.
  const int ready = BulletManager::instance ? std::clamp(BulletManager::instance->GetAvailableCount(), 0, 2) : 0;
  for (std::size_t i = 0; i < activeBulletMarker.size(); ++i) {
    if (GameObject* marker = activeBulletMarker[i].Get()) marker->SetActive(static_cast<int>(i) < ready);
  }
}

}  // namespace Brimvault::UI
