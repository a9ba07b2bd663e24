/*
 * Keeps the owned and invested counts of a bullet kind in the preferences. Changes are saved at
 * once, and the factory picks the class that supplies the key.
 */
#include "core/bullets/Ammo.h"

#include <algorithm>
#include <stdexcept>

#include "core/bullets/Bullet.h"
#include "core/flow/Loader.h"
#include "platform/services/Prefs.h"

namespace Brimvault {

// Thresholds must ascend. With 1, 5 and 10, a count of 7 stops at index 2 and gives rank 1.
int AmmoProperties::GetRank(int count) const {
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    if (ranks[i].ammoCountForAbility > count) return static_cast<int>(i) - 1;
  }
  return static_cast<int>(ranks.size()) - 1;
}

// Does not load: during base construction the virtual key lookup would still reach Ammo's throwing
// version. Each kind loads in its own constructor body.
Ammo::Ammo(const Bullet& bullet, NoLoad) : properties(bullet.ammoProperties) {}

Ammo::Ammo(const Bullet& bullet) : Ammo(bullet, NoLoad{}) { Load(); }

std::string Ammo::GetPrefKey() const { throw std::logic_error("Can not get pref key without bullet type"); }

void Ammo::Load() {
  count = Loader::LoadInteger(prefKey(), 0);
  usedCount = Loader::LoadInteger(prefKeyUsed(), 0);
}

void Ammo::Save() const {
  Prefs::SetInt(prefKey(), count);
  Prefs::SetInt(prefKeyUsed(), usedCount);
}

void Ammo::Add(int ammoCount) {
  if (ammoCount <= 0) return;
  count += ammoCount;
  Save();
}

void Ammo::Remove(int ammoCount) {
  if (ammoCount <= 0) return;
  // With 10 owned and 6 invested, removing 8 leaves 2 owned and -4 free, so both UseAmmo forms
  // refuse.
  count = std::max(0, count - ammoCount);
  Save();
  Load();
}

void Ammo::UseAmmo() {
  if (usedCount >= count) throw std::runtime_error("There is no ammo left");
  usedCount += 1;
  Save();
}

void Ammo::UseAmmo(int countToAdd) {
  // A count of 0 or less would take invested items back.
  if (countToAdd <= 0) return;
  if (notUsedCount() > 0 && notUsedCount() >= countToAdd) {
    usedCount += countToAdd;
    Save();
  }
}

// The counts in this object remain, so a later Save would write the keys again.
void Ammo::Clean() const {
  Prefs::DeleteKey(prefKey());
  Prefs::DeleteKey(prefKeyUsed());
}

std::unique_ptr<Ammo> AmmoFactory::GetAmmoClass(const Bullet& bullet) {
  switch (bullet.type) {
    case BulletType::Base: return std::make_unique<AmmoBulletBase>(bullet);
    case BulletType::Electric: return std::make_unique<AmmoBulletElectric>(bullet);
    case BulletType::Fraction: return std::make_unique<AmmoBulletFraction>(bullet);
    case BulletType::Carbon: return std::make_unique<AmmoBulletCarbon>(bullet);
    default: return std::make_unique<Ammo>(bullet);
  }
}

}  // namespace Brimvault
