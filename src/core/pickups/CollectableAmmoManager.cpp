/*
 * Keeps one manager alive and instantiates item templates on request; isInitialized tells other
 * code when that manager exists.
 */
#include "core/pickups/CollectableAmmoManager.h"

#include "core/pickups/CollectableObjectKMF.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticResets.h"

REGISTER_COMPONENT(Brimvault::CollectableAmmo, "CollectableAmmo");
REGISTER_COMPONENT(CollectableObjectKMF, "CollectableObjectKMF");
REGISTER_COMPONENT(Brimvault::CollectableAmmoManager, "CollectableAmmoManager");

RESET_STATICS(CollectableAmmoManager) { Brimvault::CollectableAmmoManager::isInitialized = false; }

namespace Brimvault {

void CollectableAmmoManager::Awake() {
  if (!instance.Claim(*this)) return;
  isInitialized = true;
}

void CollectableAmmoManager::OnDestroy() {
  // A rejected duplicate being destroyed must not clear the flag of the manager that stayed.
  if (instance.Is(*this)) isInitialized = false;
}

void CollectableAmmoManager::SpawnCollectableAmmo(BulletType type, const Vector3& position) {
  for (const Ref<CollectableAmmo>& pref : ammoPrefs) {
    // The first template of the kind wins; with none, nothing is made and no error is raised.
    if (pref && pref->bulletType == type) {
      Instantiate(*pref, position, Quaternion::identity());
      return;
    }
  }
}

}  // namespace Brimvault
