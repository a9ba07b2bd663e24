#pragma once
// The fraction bullet: when fired it sends fragments beside its flight (two at rank 0; its abilities'
// four at ranks 1 and 2).
#include "core/bullets/Bullet.h"
#include "core/bullets/FractionProperties.h"

namespace Brimvault {

class BulletFraction : public Bullet {
 public:
  using Properties = FractionProperties;
  Properties propertiesFraction;

  void Shot(Vector3 direction) override;
  /// A fragment from the bullet's position at `angle` degrees about the vertical from its flight.
  void ShootFragment(float angle, float range, int fragmentDamage) const;

  static void Describe(Fields<BulletFraction>& f) {
    f.Inherit<Bullet>();
    f("propertiesFraction", &BulletFraction::propertiesFraction);
  }
};

}  // namespace Brimvault
