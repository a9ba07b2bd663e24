/*
 * Sends fragments out with each shot, after the bullet itself has been launched. At ranks 1 and 2
 * this is left to the ability of that rank, played with no enemy because nothing has been hit yet;
 * a negative rank adds nothing.
 */
#include "core/bullets/BulletFraction.h"

#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/math/Quaternion.h"

namespace Brimvault {

void BulletFraction::Shot(Vector3 direction) {
  Bullet::Shot(direction);
  switch (GetRank()) {
    case 2:
      if (ability2) ability2->Play(nullptr);
      break;
    case 1:
      if (ability1) ability1->Play(nullptr);
      break;
    case 0: {
      // The bullet itself is the third.
      const int fragmentDamage = GetSecondaryDamage();
      // With threeAngle 15 the pair leaves at +15 and -15 degrees, one on each side of the bullet.
      ShootFragment(propertiesFraction.threeAngle, propertiesFraction.smallBulletDistance, fragmentDamage);
      ShootFragment(-propertiesFraction.threeAngle, propertiesFraction.smallBulletDistance, fragmentDamage);
      break;
    }
    default: break;
  }
}

void BulletFraction::ShootFragment(float angle, float range, int fragmentDamage) const {
  if (!propertiesFraction.smallBulletPref) return;
  SmallBullet* fragment = Instantiate(*propertiesFraction.smallBulletPref);
  fragment->SetDistance(range);
  fragment->SetDamage(fragmentDamage);
  const Vector3 along = Quaternion::AngleAxis(angle, Vector3::up()) * transform().forward();
  fragment->Shot(along, transform().position(), type);
}

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::BulletFraction, "BulletFraction");
