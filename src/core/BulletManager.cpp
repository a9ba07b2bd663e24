/*
 * Counts the ammunition collected per bullet type in one object that survives scene changes.
 * Additions, removals and queries scan the entries for the type; an unlisted type changes nothing
 * and counts as 0.
 */
#include "core/BulletManager.h"

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

REGISTER_COMPONENT(Brimvault::BulletManager, "BulletManager");

namespace Brimvault {

void BulletManager::AmmoInfoSession::Add(int ammoCount) {
  count += ammoCount;
  Log::Info("Added to session: {}, total session: {}, bulletType = {}", ammoCount, count, EnumToString(bulletType));
}

void BulletManager::AmmoInfoSession::Substract(int ammoCount) {
  // Clamped at zero: removing 5 from a count of 3 leaves 0, while the log still reports the
  // requested 5.
  count = std::max(0, count - ammoCount);
  Log::Info("Removed from session: {}, total session: {}, bulletType = {}", ammoCount, count, EnumToString(bulletType));
}

void BulletManager::Awake() {
  // A second manager removes itself before touching the shared instance, so the counts of the
  // first one stay in use.
  if (instance && instance.Get() != this) {
    Destroy(this);
    return;
  }
  instance = this;
  // The root object is kept, so the whole hierarchy above this component survives the scene change
  // with it.
  DontDestroyOnLoad(&transform().root().gameObject());
}

BulletManager::AmmoInfoSession* BulletManager::Entry(BulletType type) {
  for (AmmoInfoSession& e : ammoInfoSession) {
    if (e.bulletType == type) return &e;
  }
  return nullptr;
}

void BulletManager::AddAmmoSession(BulletType type, int count, bool) {
  if (AmmoInfoSession* e = Entry(type)) e->Add(count);
}

void BulletManager::SubstructAmmoSession(BulletType type, int count) {
  if (AmmoInfoSession* e = Entry(type)) e->Substract(count);
}

int BulletManager::GetAmmoSessionCount(BulletType type) const {
  for (const AmmoInfoSession& e : ammoInfoSession) {
    if (e.bulletType == type) return e.count;
  }
  return 0;
}

void BulletManager::SaveSession() {
  for (AmmoInfoSession& e : ammoInfoSession) e.count = 0;
  Log::Info("Session ammo saved.");
}

}  // namespace Brimvault
