#pragma once
// The stored stock of one bullet kind: items owned and items invested. Investing raises the kind's rank,
// which unlocks its abilities and adds damage.
//
// An Ammo object is a working copy of the store, made on demand: two copies of one kind do not see each
// other's changes until one of them loads again.
#include <memory>
#include <string>
#include <vector>

#include "core/bullets/BulletType.h"
#include "platform/content/Fields.h"
#include "progression/ShopProductAmmo.h"

namespace Brimvault {

class Bullet;

/// One rank of a bullet kind: it begins at this many invested items.
struct Rank {
  int ammoCountForAbility = 0;
  static void Describe(Fields<Rank>& f) { f("ammoCountForAbility", &Rank::ammoCountForAbility); }
};

/// The rank table and shop packs authored on each bullet template.
struct AmmoProperties {
  std::shared_ptr<TarrowickGD::ShopProductAmmo> productAmmo_x2;
  std::shared_ptr<TarrowickGD::ShopProductAmmo> productAmmo_x5;
  std::vector<Rank> ranks;

  /// The rank reached with `count` invested items; -1 (not owned) below the first threshold or with an
  /// empty table. The walk stops at the first threshold above `count`.
  int GetRank(int count) const;

  static void Describe(Fields<AmmoProperties>& f) {
    f("productAmmo_x2", &AmmoProperties::productAmmo_x2);
    f("productAmmo_x5", &AmmoProperties::productAmmo_x5);
    f("ranks", &AmmoProperties::ranks);
  }
};

class Ammo {
 public:
  static constexpr int MAX_AMMO_COUNT = 20;

  /// Takes the bullet's rank table and loads. A plain Ammo has no key, so this throws.
  explicit Ammo(const Bullet& bullet);
  virtual ~Ammo() = default;

  /// Items owned, free and invested together.
  int count = 0;
  /// Items invested.
  int usedCount = 0;
  AmmoProperties properties;

  int notUsedCount() const { return count - usedCount; }
  std::string prefKey() const { return GetPrefKey(); }
  std::string prefKeyUsed() const { return GetPrefKey() + "_USED"; }

  virtual std::string GetPrefKey() const;

  /// Reads both values; a missing key is stored as 0 first.
  void Load();
  void Save() const;
  /// More items owned; nothing for 0 or less.
  void Add(int ammoCount);
  /// Fewer items owned, never below 0; invested items stay as they are.
  void Remove(int ammoCount);
  /// Invests one item; throws "There is no ammo left" when none is free.
  void UseAmmo();
  /// Invests several items at once when that many are free; nothing otherwise.
  void UseAmmo(int countToAdd);
  int GetRank() const { return properties.GetRank(usedCount); }
  /// Deletes both keys.
  void Clean() const;
  std::shared_ptr<TarrowickGD::ShopProductAmmo> GetProductAmmo_x2() const { return properties.productAmmo_x2; }
  std::shared_ptr<TarrowickGD::ShopProductAmmo> GetProductAmmo_x5() const { return properties.productAmmo_x5; }
  /// The invested items beyond the first five: the ones that add damage.
  int GetAmmoNormalizedCount() const { return usedCount - 5 > 0 ? usedCount - 5 : 0; }

 protected:
  struct NoLoad {};
  /// For the kinds, which load once their key is known.
  Ammo(const Bullet& bullet, NoLoad);
};

class AmmoBulletBase final : public Ammo {
 public:
  explicit AmmoBulletBase(const Bullet& bullet) : Ammo(bullet, NoLoad{}) { Load(); }
  std::string GetPrefKey() const override { return "AMMO_BULLET_BASE"; }
};

class AmmoBulletCarbon final : public Ammo {
 public:
  explicit AmmoBulletCarbon(const Bullet& bullet) : Ammo(bullet, NoLoad{}) { Load(); }
  std::string GetPrefKey() const override { return "AMMO_BULLET_CARBON"; }
};

class AmmoBulletElectric final : public Ammo {
 public:
  explicit AmmoBulletElectric(const Bullet& bullet) : Ammo(bullet, NoLoad{}) { Load(); }
  std::string GetPrefKey() const override { return "AMMO_BULLET_ELECTRIC"; }
};

class AmmoBulletFraction final : public Ammo {
 public:
  explicit AmmoBulletFraction(const Bullet& bullet) : Ammo(bullet, NoLoad{}) { Load(); }
  std::string GetPrefKey() const override { return "AMMO_BULLET_FRACTION"; }
};

class AmmoFactory {
 public:
  /// The stock kind of the bullet's type, loaded; a type without a stock of its own throws.
  static std::unique_ptr<Ammo> GetAmmoClass(const Bullet& bullet);
};

}  // namespace Brimvault
