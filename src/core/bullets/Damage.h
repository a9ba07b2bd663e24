#pragma once
// Damage formulas of the bullet kinds, from a stock: invested items beyond five add 5 each, the rank adds
// a kind-dependent bonus.
#include <memory>

namespace Brimvault {

class Ammo;
class Bullet;

class Damage {
 public:
  virtual ~Damage() = default;
  int defValue = 100;
  virtual int GetDamage(const Ammo& ammo) const;
  virtual int GetSecondaryDamage(const Ammo& ammo) const;

 protected:
  /// d + 5 n + perRank r, with n the invested items beyond five and r the rank, at least 0.
  int Scaled(const Ammo& ammo, int perRank) const;
};

class DamageBulletBase final : public Damage {
 public:
  int GetDamage(const Ammo& ammo) const override;
};

class DamageBulletCarbon final : public Damage {
 public:
  int GetDamage(const Ammo& ammo) const override;
};

class DamageBulletElectric final : public Damage {
 public:
  int GetDamage(const Ammo& ammo) const override;
};

class DamageBulletFraction final : public Damage {
 public:
  int GetDamage(const Ammo& ammo) const override;
  /// What the fragments deal: half the damage, halves to even.
  int GetSecondaryDamage(const Ammo& ammo) const override;
};

class DamageFactory {
 public:
  static std::unique_ptr<Damage> GetDamageClass(const Bullet& bullet);
};

}  // namespace Brimvault
