#pragma once
// What a bullet kind does at ranks 1 and 2. Each ability is a plain object made for its bullet by the
// factory; the kinds' effects come with the bullet kinds themselves.
#include <memory>
#include <string>

#include "platform/content/EnumNames.h"
#include "platform/core/Object.h"

class Control;
class Enemy;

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

  /// Acts on the enemy just hit (none for abilities played at the shot); true when it took effect.
  virtual bool Play(Enemy* enemy);
  virtual std::string GetDescription() const;
};

class BulletAbilityFactory {
 public:
  /// A new ability of the type for this bullet; throws for None and unknown values.
  static std::unique_ptr<BulletAbility> GetAbilityClass(Bullet& bullet, BulletAbilityType abilityType);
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
