/*
 * Holds the chosen bullet kind, the live bullets of that kind and the ammunition collected in a
 * run. Each scene load runs SetUp, which builds the run entries once and then has Load read the
 * stored kind, check that it is owned and rebuild the live bullets through UpdateBulletsToNew.
 * Live bullets are reused: an inactive one is available, and a tunnel exit deactivates them all.
 * Run ammunition stays apart from the stored stock, which is reached through the templates in
 * bulletPrefs, until SaveSession moves it over.
 */
#include "core/bullets/BulletManager.h"

#include <stdexcept>

#include "core/hero/Control.h"
#include "interface/hud/UIBulletPointers.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticResets.h"
#include "platform/services/Prefs.h"
#include "services/SFXManager.h"

namespace Brimvault {

void BulletManager::Describe(Fields<BulletManager>& f) {
  f("bulletPrefs", &BulletManager::bulletPrefs);
  f("sfxBulletChose", &BulletManager::sfxBulletChose);
}

// ---- run ammunition entries ----

void BulletManager::AmmoInfoSession::Add(int ammoCount) {
  count += ammoCount;
  Log::Info("Added to session: {}, total session: {}, bulletType = {}", ammoCount, count, EnumToString(bulletType));
}

void BulletManager::AmmoInfoSession::Substract(int ammoCount) {
  // Never goes below zero: 3 less 5 leaves 0, though the log still names the 5 asked for.
  count = std::max(0, count - ammoCount);
  Log::Info("Removed from session: {}, total session: {}, bulletType = {}", ammoCount, count,
            EnumToString(bulletType));
}

// ---- lifecycle ----

void BulletManager::OnEnable() {
  // Scene loads are followed for the manager's whole life, however often it is enabled.
  if (!listensToScenes_) {
    SceneManager::sceneLoaded.Add(this, &BulletManager::OnSceneLoaded);
    listensToScenes_ = true;
  }
  Control::OnPlayerTunnelExit.Add(this, &BulletManager::OnTunnelExit);
}

void BulletManager::OnDisable() { Control::OnPlayerTunnelExit.Remove(this, &BulletManager::OnTunnelExit); }

void BulletManager::OnDestroy() { SceneManager::sceneLoaded.Remove(this, &BulletManager::OnSceneLoaded); }

void BulletManager::OnSceneLoaded(Scene&) { SetUp(); }

void BulletManager::OnTunnelExit(Door*) { DeactivateBullets(); }

void BulletManager::SetUp() {
  // When the claim fails, this manager neither sets anything up nor loads bullets.
  if (!instance.Claim(*this)) return;
  DontDestroyOnLoad(&transform().root().gameObject());
  // SetUp runs again with every scene, so this guard is what carries the run's counts from one
  // scene to the next.
  if (!isInitialized_) {
    currentBullets_ = {};
    ammoInfoSession_.clear();
    for (const Ref<Bullet>& b : bulletPrefs) {
      if (b) ammoInfoSession_.emplace_back(b->type);
    }
    isInitialized_ = true;
  }
  Load();
}

void BulletManager::Load() {
  if (!Prefs::HasKey(PREF_KEY_BULLET_TYPE)) Prefs::SetString(PREF_KEY_BULLET_TYPE, "Base");
  const std::string stored = Prefs::GetString(PREF_KEY_BULLET_TYPE);
  const auto parsed = EnumFromString<BulletType>(stored);
  currentBulletType = parsed.value_or(BulletType::Base);
  // A stored kind that is not owned any more (a rent ran out), or that this build has no bullet for,
  // falls back to the base bullet.
  bool owned = parsed.has_value();
  if (owned && currentBulletType != BulletType::Base) {
    Bullet* tmpl = nullptr;
    for (const Ref<Bullet>& b : bulletPrefs) {
      if (b && b->type == currentBulletType) {
        tmpl = b.Get();
        break;
      }
    }
    owned = tmpl && tmpl->GetRank() >= 0;
  }
  if (!owned) {
    Log::Info("Bullet is not purchased. Reset to Base type");
    currentBulletType = BulletType::Base;
    Prefs::SetString(PREF_KEY_BULLET_TYPE, "Base");
  }
  UpdateBulletsToNew(currentBulletType, false);
}

// ---- live bullets ----

Bullet* BulletManager::GetAvailable() const {
  for (const Ref<Bullet>& b : currentBullets_) {
    // Inactive means ready to fire; a bullet in flight or lying on the floor is passed over as
    // long as it is active.
    if (b && !b->isActive()) return b.Get();
  }
  return nullptr;
}

int BulletManager::GetAvailableCount() const {
  int n = 0;
  for (const Ref<Bullet>& b : currentBullets_) n += (b && !b->isActive()) ? 1 : 0;
  return n;
}

void BulletManager::DeactivateBullets() {
  for (const Ref<Bullet>& b : currentBullets_) {
    if (b) b->Deactivate();
  }
}

bool BulletManager::UpdateBulletsToNew(BulletType newBulletType, bool withSFX) {
  // Comes before any change, so a kind that is not owned leaves the current bullets and the stored
  // choice as they were. A kind with no template throws here instead of returning false.
  if (!CanCreateNewBullets(newBulletType)) return false;
  for (const Ref<Bullet>& b : currentBullets_) {
    if (b) Destroy(&b->gameObject());
  }
  if (!bulletParent_) bulletParent_ = &GameObject::Create("BulletsParent")->transform();
  const Bullet* tmpl = GetBulletPrefByType(newBulletType);
  for (Ref<Bullet>& slot : currentBullets_) {
    Bullet* b = Instantiate(*tmpl, bulletParent_.Get());
    // New bullets start inactive, which is what GetAvailable counts as ready.
    b->gameObject().SetActive(false);
    slot = b;
  }
  currentBulletType = newBulletType;
  // Raised only after every slot is filled and currentBulletType is set, so listeners see the new
  // bullets.
  OnBulletChanged.Raise(newBulletType);
  if (UIBulletPointers::isInitialized && UIBulletPointers::instance) {
    // Needs at least two slots in currentBullets_, both filled by the loop above.
    UIBulletPointers::instance->Setup(&currentBullets_[0]->transform(), &currentBullets_[1]->transform());
  }
  Prefs::SetString(PREF_KEY_BULLET_TYPE, EnumToString(newBulletType));
  if (withSFX) SFXManager::PlaySFX(sfxBulletChose);
  return true;
}

void BulletManager::UpdateBulletsToNew(BulletType newBulletType, bool secretly, bool withSFX) {
  // A secret change only stores the kind: the live bullets stay, no event is raised, and the kind
  // takes effect at the next Load. Ownership is not asked here, as Load checks it and falls back
  // to the base bullet.
  if (secretly) {
    bool known = false;
    for (const Ref<Bullet>& b : bulletPrefs) known = known || (b && b->type == newBulletType);
    if (known) Prefs::SetString(PREF_KEY_BULLET_TYPE, EnumToString(newBulletType));
    Log::Info("BulletManager. New bullet setupped secretly: {}", EnumToString(newBulletType));
    return;
  }
  (void)withSFX;
  // Two arguments select the overload that returns bool, so this is not a recursive call.
  UpdateBulletsToNew(newBulletType, false);
  Log::Info("BulletManager. New bullet setupped by editor: {}", EnumToString(newBulletType));
}

Bullet* BulletManager::FindBulletOfType(BulletType type) const {
  for (const Ref<Bullet>& b : bulletPrefs) {
    if (b && b->type == type) return b.Get();
  }
  throw std::runtime_error("Can not find bullet in bullet manager: " + EnumToString(type));
}

// Unlike FindBulletOfType, a missing kind is logged and answered with the base template; it throws
// only when that is missing too.
Bullet* BulletManager::GetBulletPrefByType(BulletType type) const {
  for (const Ref<Bullet>& b : bulletPrefs) {
    if (b && b->type == type) return b.Get();
  }
  Log::Error("There is no bullets of type: " + EnumToString(type));
  for (const Ref<Bullet>& b : bulletPrefs) {
    if (b && b->type == BulletType::Base) return b.Get();
  }
  throw std::runtime_error("There is no BASE bullet in prefabs list");
}

bool BulletManager::CanCreateNewBullets(BulletType type) const { return FindBulletOfType(type)->GetRank() >= 0; }

// ---- stored stock ----

void BulletManager::AddAmmo(BulletType type, int count) const { FindBulletOfType(type)->AddAmmo(count); }

bool BulletManager::AnyAmmoAvailable() const {
  for (const Ref<Bullet>& b : bulletPrefs) {
    // Looks at the stored stock only; ammunition still held in the run entries does not count.
    if (b && b->GetAmmo()->notUsedCount() > 0) return true;
  }
  return false;
}

// ---- run ammunition ----

BulletManager::AmmoInfoSession* BulletManager::Entry(BulletType type) {
  for (AmmoInfoSession& e : ammoInfoSession_) {
    // The first match wins, so if two templates share a type, only the first one's entry is ever
    // changed.
    if (e.bulletType == type) return &e;
  }
  return nullptr;
}

const BulletManager::AmmoInfoSession* BulletManager::Entry(BulletType type) const {
  return const_cast<BulletManager*>(this)->Entry(type);
}

void BulletManager::AddAmmoSession(BulletType type, int count, bool testMode) {
  if (AmmoInfoSession* e = Entry(type); e && CanAddAmmo(type, testMode)) e->Add(count);
}

bool BulletManager::CanAddAmmo(BulletType type, bool testMode) const {
  if (!testMode) return true;
  // In test mode ammunition is added only while the kind has no unused items in the stored stock;
  // with 1 left over, the call adds nothing.
  return GetBulletPrefByType(type)->GetAmmo()->notUsedCount() <= 0;
}

void BulletManager::SubstructAmmoSession(BulletType type, int count) {
  if (AmmoInfoSession* e = Entry(type)) e->Substract(count);
}

int BulletManager::GetAmmoSessionCount(BulletType type) const {
  const AmmoInfoSession* e = Entry(type);
  return e ? e->count : 0;
}

void BulletManager::SaveSession() {
  for (AmmoInfoSession& e : ammoInfoSession_) {
    GetBulletPrefByType(e.bulletType)->AddAmmo(e.count);
    // Zeroed once it is in the stock, so a second save does not add the same ammunition again.
    e.count = 0;
  }
  Log::Info("Session ammo saved.");
}

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::BulletManager, "BulletManager");

// The event is static and would otherwise keep its listeners after the statics are reset.
RESET_STATICS(BulletManager) { Brimvault::BulletManager::OnBulletChanged.Clear(); }
