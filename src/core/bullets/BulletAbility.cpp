#include "core/bullets/BulletAbility.h"

#include <stdexcept>

#include "core/bullets/Bullet.h"
#include "core/hero/Control.h"
#include "services/localization/LocalizationDictionary.h"

namespace Brimvault {

BulletAbility::BulletAbility(Bullet& b) : bullet(&b), player(Control::instance) {}

bool BulletAbility::Play(Enemy*) { return true; }

std::string BulletAbility::GetDescription() const { return "Bullet ability description"; }

namespace {
// The abilities' descriptions; what each one does is added with the bullet kinds.
class DescribedAbility : public BulletAbility {
 public:
  DescribedAbility(Bullet& b, const char* textId, bool askAlways)
      : BulletAbility(b), textId_(textId), askAlways_(askAlways) {}
  std::string GetDescription() const override {
    if (askAlways_ || LocalizationDictionary::isInitialized()) return LocalizationDictionary::GetWords(textId_);
    return textId_;
  }

 private:
  const char* textId_;
  bool askAlways_;
};
}  // namespace

std::unique_ptr<BulletAbility> BulletAbilityFactory::GetAbilityClass(Bullet& bullet, BulletAbilityType abilityType) {
  const char* id = nullptr;
  bool askAlways = false;
  switch (abilityType) {
    case BulletAbilityType::RedirectToEnemy: id = "ID_BULLET_ABIL_REDIRECT_TO_ENEMY", askAlways = true; break;
    case BulletAbilityType::RedirectToPlayer: id = "ID_BULLET_ABIL_REDIRECT_TO_PLAYER", askAlways = true; break;
    case BulletAbilityType::PushEnemy: id = "ID_BULLET_ABIL_PUSH_ENEMY"; break;
    case BulletAbilityType::Crit_x5: id = "ID_BULLET_ABIL_CRIT_X5"; break;
    case BulletAbilityType::Fraction_x5_SmallDistance: id = "ID_BULLET_ABIL_X5_SMALL_DIST"; break;
    case BulletAbilityType::Fraction_x5_LargeDistance: id = "ID_BULLET_ABIL_X5_LARGE_DIST"; break;
    case BulletAbilityType::LightningFromTheSky: id = "ID_BULLET_ABIL_LIGHTNING_FROM_SKY"; break;
    case BulletAbilityType::ElectroshokLarge: id = "ID_BULLET_ABIL_ELECTROSHOK_LARGE"; break;
    default:
      throw std::invalid_argument("There is no implementation for ability: " + EnumToString(abilityType));
  }
  return std::make_unique<DescribedAbility>(bullet, id, askAlways);
}

}  // namespace Brimvault
