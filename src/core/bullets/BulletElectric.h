#pragma once
// The electric bullet: a hit may chain to the two nearest enemies, strike from the sky or shock every
// enemy around. It owns the free-standing object that carries its two bolt pools.
#include <optional>

#include "core/bullets/Bullet.h"
#include "core/bullets/Chance.h"

class BulletElectricLightningFromTheSky;

namespace Brimvault {

class BulletElectricLightnings;

class BulletElectric : public Bullet {
 public:
  struct Properties {
    /// The object with both bolt pools.
    Ref<BulletElectricLightnings> lightningsPref;
    float chanceToLightningChain = 50;
    float chanceToLightningFromTheSky = 50;
    float chanceToElectrochokLarge = 50;
    float maxElectricRadius = 8;
    static void Describe(Fields<Properties>& f);
  };

  Properties electricProperties;
  std::optional<TarrowickGD::Chance> chanceToChain, chanceForLightningFromTheSky, chanceToElectrochokLarge;

  BulletElectricLightnings* lightnings() const { return lightnings_.Get(); }
  BulletElectricLightningFromTheSky* lightningsFromTheSky() const { return lightningsFromTheSky_.Get(); }

  void Initialize() override;
  using Bullet::EnemyHitted;
  void EnemyHitted(Enemy& enemy) override;
  void OnDestroy() override;

  /// Half the bullet's damage, and three tenths of it, halves to even.
  int GetDamageForFirstNearEnemy() const;
  int GetDamageForSecontNearEnemy() const;

  static void Describe(Fields<BulletElectric>& f) {
    f.Inherit<Bullet>();
    f("electricProperties", &BulletElectric::electricProperties);
  }

 private:
  void ChainLightningTwoNearestEnemies(Enemy& enemy);

  Ref<Transform> myTransform;
  Ref<BulletElectricLightnings> lightnings_;
  Ref<BulletElectricLightningFromTheSky> lightningsFromTheSky_;
};

}  // namespace Brimvault
