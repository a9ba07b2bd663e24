/*
 * Collecting credits the ammunition first, since the base Collect then destroys the object.
 */
#include "core/pickups/CollectableAmmo.h"

#include "core/bullets/BulletManager.h"

namespace Brimvault {

void CollectableAmmo::Collect() {
  if (BulletManager::instance) BulletManager::instance->AddAmmoSession(bulletType, 1, false);
  CollectableObject::Collect();
}

}  // namespace Brimvault
