/*
 * Runs the hero's death in one call: the loot is spilled first, then the visible parts are hidden,
 * an effect is spawned and the event for listeners is scheduled. The spill works on the session
 * counts of the bank and the bullet manager and subtracts from them as it goes, so what stays
 * there is the part the run keeps. Nothing here shows the hidden parts again by itself; that takes
 * a later call, such as the one in Control::Rebirth.
 */
#include "core/hero/DeathManager.h"

#include "core/bullets/BulletManager.h"
#include "core/pickups/CollectableAmmoManager.h"
#include "core/pickups/CollectableObjectKMF.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticResets.h"
#include "progression/Bank.h"
#include "progression/SaveMeSystem.h"
#include "services/BrimvaultAnalitycs.h"

REGISTER_COMPONENT(DeathManager, "DeathManager");

RESET_STATICS(DeathManager) { DeathManager::playerDeadEvent.Clear(); }

namespace {
constexpr int kCoinsPerPile = 100;
}

void DeathManager::Awake() {
  instance.Claim(*this);
}

void DeathManager::Death() {
  Spill();
  SetActiveObjs(false);
  if (deathFX_Pref) {
    GameObject* fx = Instantiate(*deathFX_Pref, transform().position(), Quaternion::identity());
    // The effect stays for 1.5 s, half a second longer than the wait for the event below.
    Destroy(fx, 1.5f);
  }
  if (TarrowickGD::BrimvaultAnalitycs::isInitialized) TarrowickGD::BrimvaultAnalitycs::instance->RegisterPlayerDeath();
  Invoke("DeathDelay", 1.0f, [] { playerDeadEvent.Raise(); });
}

void DeathManager::SetActiveObjs(bool state) {
  for (const Ref<GameObject>& obj : objsToDeactivate) {
    if (obj) obj->SetActive(state);
  }
}

void DeathManager::Spill() {
  const Vector3 at = SpawnPoint();
  if (SaveMeSystem::alreadyUsed) SpillAmmo(at);
  SpillCoins(at);
}

void DeathManager::SpillAmmo(const Vector3& at) {
  using Brimvault::BulletManager;
  using Brimvault::CollectableAmmoManager;
  // Without a drop manager nothing is spilled and the run keeps its ammunition.
  if (!CollectableAmmoManager::instance || !BulletManager::instance) return;
  for (const Ref<Brimvault::CollectableAmmo>& pref : CollectableAmmoManager::instance->GetPrefsArray()) {
    if (!pref) continue;
    const BulletType type = pref->bulletType;
    const int run = BulletManager::instance->GetAmmoSessionCount(type);
    if (run < 1) continue;
    // Half, rounded up: a count of 5 gives 5 - 2 = 3 pick-ups and leaves 2. The count was read
    // once before the loop, so the subtraction inside does not shorten it.
    for (int i = 0; i < run - run / 2; ++i) {
      if (!CollectableAmmoManager::isInitialized) continue;
      CollectableAmmoManager::instance->SpawnCollectableAmmo(type, at);
      BulletManager::instance->SubstructAmmoSession(type, 1);
    }
  }
}

void DeathManager::SpillCoins(const Vector3& at) {
  using TarrowickGD::Bank;
  const int run = Bank::mainCurrencySession;
  const int spilled = run - run / 2;
  // Rounds up to whole piles: a run of 501 coins spills 251, which makes (251 + 99) / 100 = 3
  // piles. With nothing to spill, 99 / 100 gives 0 piles.
  const int piles = (spilled + kCoinsPerPile - 1) / kCoinsPerPile;
  for (int i = 0; i < piles && kmfPref; ++i) {
    auto* pile = Instantiate(*kmfPref, at, Quaternion::identity());
    // The last pile takes the rest, between 1 and 100, so that the piles add up to the spilled
    // amount: 100, 100 and 51 for 251.
    pile->count = i < piles - 1 ? kCoinsPerPile : spilled - kCoinsPerPile * (piles - 1);
  }
  Bank::SpendMainCurrencySession(spilled);
}

Vector3 DeathManager::SpawnPoint() const {
  return collectableObjectsSpawnerMuzzle ? collectableObjectsSpawnerMuzzle->position() : transform().position();
}

void DeathManager::Describe(Fields<DeathManager>& f) {
  f("objsToDeactivate", &DeathManager::objsToDeactivate);
  f("deathFX_Pref", &DeathManager::deathFX_Pref);
  f("kmfPref", &DeathManager::kmfPref);
  f("collectableObjectsSpawnerMuzzle", &DeathManager::collectableObjectsSpawnerMuzzle);
}
