#pragma once
// What a bullet kind does at ranks 1 and 2. Each ability is a plain object made for its bullet by the
// factory and played with the enemy just hit (or with none, for abilities played at the shot).
#include <memory>
#include <string>

#include "core/bullets/Chance.h"
#include "core/bullets/FractionProperties.h"
#include "platform/content/EnumNames.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class Control;
class Enemy;
class Rigidbody;

namespace Brimvault {

class Bullet;

enum class BulletAbilityType {
  None = 0,
  RedirectToEnemy = 1,
  RedirectToPlayer = 2,
  PushEnemy = 3,
  Crit_x5 = 4,
  Fraction_x5_SmallDistance = 5,
  Fraction_x5_LargeDistance = 6,
  LightningFromTheSky = 7,
  ElectroshokLarge = 8,
};

class BulletAbility {
 public:
  explicit BulletAbility(Bullet& bullet);
  virtual ~BulletAbility() = default;

  Ref<Bullet> bullet;
  /// The hero when the ability was made.
  Ref<Control> player;

  /// True when the ability took effect.
  virtual bool Play(Enemy* enemy);
  virtual std::string GetDescription() const;

 protected:
  /// The text of the id once the dictionary is built (always asked when `askAlways`), else the id.
  static std::string Described(const char* textId, bool askAlways = false);
};

class BulletAbilityFactory {
 public:
  /// A new ability of the type for this bullet; throws for None and unknown values, and for a fraction
  /// ability on a bullet without fraction properties.
  static std::unique_ptr<BulletAbility> GetAbilityClass(Bullet& bullet, BulletAbilityType abilityType);
};

/// Turns the bullet toward the nearest enemy around it (the one just hit may be it).
class BulletAbility_RedirectToEnemy final : public BulletAbility {
 public:
  using BulletAbility::BulletAbility;
  bool Play(Enemy* enemy) override;
  std::string GetDescription() const override;
};

/// Now and then turns the bullet back toward the hero.
class BulletAbility_RedirectToPlayer final : public BulletAbility {
 public:
  using BulletAbility::BulletAbility;
  TarrowickGD::Chance chance{25};
  bool Play(Enemy* enemy) override;
  std::string GetDescription() const override;
};

/// Shoves the enemy along the bullet's flight until the push runs out or meets a wall.
class BulletAbility_PushEnemy final : public BulletAbility {
 public:
  using BulletAbility::BulletAbility;
  float pushPower = 0.4f;
  RoutineHandle pushRoutine;
  bool Play(Enemy* enemy) override;
  std::string GetDescription() const override;
  /// Whether this ability's last push still runs (its routine dies with the enemy's activity).
  bool IsPushing() const { return pushing_ && *pushing_; }

 private:
  static Routine Push(std::shared_ptr<bool> running, Ref<Rigidbody> body, Vector3 direction, float power);
  std::shared_ptr<bool> pushing_;
};

/// Now and then a hit of four times the damage on top of the bullet's own.
class BulletAbility_CritX5 final : public BulletAbility {
 public:
  using BulletAbility::BulletAbility;
  TarrowickGD::Chance chance{25};
  bool Play(Enemy* enemy) override;
  std::string GetDescription() const override;
};

/// Four fragments beside the bullet's flight, at the fraction angles.
class BulletAbility_FractionX5_SmallDistance : public BulletAbility {
 public:
  BulletAbility_FractionX5_SmallDistance(Bullet& bullet, const FractionProperties& properties)
      : BulletAbility(bullet), properties(properties) {}
  FractionProperties properties;
  bool Play(Enemy* enemy) override;
  std::string GetDescription() const override;

 protected:
  virtual float RangeFactor() const { return 1; }
};

/// The same fragments with twice the range.
class BulletAbility_FractionX5_LargeDistance final : public BulletAbility_FractionX5_SmallDistance {
 public:
  using BulletAbility_FractionX5_SmallDistance::BulletAbility_FractionX5_SmallDistance;
  std::string GetDescription() const override;

 protected:
  float RangeFactor() const override { return 2; }
};

/// A bolt from the sky onto the enemy, with the bullet's damage again.
class BulletAbility_LightningFromTheSky final : public BulletAbility {
 public:
  using BulletAbility::BulletAbility;
  bool Play(Enemy* enemy) override;
  std::string GetDescription() const override;
};

/// Every other enemy within 20 takes the bullet's damage, each with a bolt from the enemy hit.
class BulletAbility_ElectroshokLarge final : public BulletAbility {
 public:
  using BulletAbility::BulletAbility;
  static constexpr float kRadius = 20;
  bool Play(Enemy* enemy) override;
  std::string GetDescription() const override;
};

}  // namespace Brimvault

ENUM_NAMES(Brimvault::BulletAbilityType, {Brimvault::BulletAbilityType::None, "None"},
           {Brimvault::BulletAbilityType::RedirectToEnemy, "RedirectToEnemy"},
           {Brimvault::BulletAbilityType::RedirectToPlayer, "RedirectToPlayer"},
           {Brimvault::BulletAbilityType::PushEnemy, "PushEnemy"},
           {Brimvault::BulletAbilityType::Crit_x5, "Crit_x5"},
           {Brimvault::BulletAbilityType::Fraction_x5_SmallDistance, "Fraction_x5_SmallDistance"},
           {Brimvault::BulletAbilityType::Fraction_x5_LargeDistance, "Fraction_x5_LargeDistance"},
           {Brimvault::BulletAbilityType::LightningFromTheSky, "LightningFromTheSky"},
           {Brimvault::BulletAbilityType::ElectroshokLarge, "ElectroshokLarge"});
