/*
 * Computes a bullet's damage from its ammunition stock. The factory picks a formula by bullet
 * type, and the formulas differ mainly in the rank bonus they pass to the shared sum.
 */
#include "core/bullets/Damage.h"

#include <algorithm>

#include "core/bullets/Ammo.h"
#include "core/bullets/Bullet.h"
#include "platform/math/Mathf.h"

namespace Brimvault {

int Damage::GetDamage(const Ammo&) const { return defValue; }
int Damage::GetSecondaryDamage(const Ammo&) const { return defValue; }

// With defValue 100, four items beyond five and rank 3, a perRank of 1 gives 123 and a perRank of
// 20 gives 180. A negative rank counts as 0.
int Damage::Scaled(const Ammo& ammo, int perRank) const {
  return defValue + 5 * ammo.GetAmmoNormalizedCount() + perRank * std::max(ammo.GetRank(), 0);
}

int DamageBulletBase::GetDamage(const Ammo& ammo) const { return Scaled(ammo, 1); }

// Half is added after the sum: 123 gains 61.5, rounded to the even 62, making 185.
int DamageBulletCarbon::GetDamage(const Ammo& ammo) const {
  const int v = Scaled(ammo, 1);
  return v + Mathf::RoundToInt(static_cast<float>(v) * 0.5f);
}

int DamageBulletElectric::GetDamage(const Ammo& ammo) const { return Scaled(ammo, 20); }

int DamageBulletFraction::GetDamage(const Ammo& ammo) const { return Scaled(ammo, 20); }

int DamageBulletFraction::GetSecondaryDamage(const Ammo& ammo) const {
  return Mathf::RoundToInt(static_cast<float>(GetDamage(ammo)) * 0.5f);
}

std::unique_ptr<Damage> DamageFactory::GetDamageClass(const Bullet& bullet) {
  switch (bullet.type) {
    case BulletType::Electric: return std::make_unique<DamageBulletElectric>();
    case BulletType::Fraction: return std::make_unique<DamageBulletFraction>();
    case BulletType::Carbon: return std::make_unique<DamageBulletCarbon>();
    default: return std::make_unique<DamageBulletBase>();
  }
}

}  // namespace Brimvault
