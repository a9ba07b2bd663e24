#pragma once
// The fraction bullet's authored record, shared with the fraction abilities.
#include "core/bullets/SmallBullet.h"
#include "platform/content/Fields.h"

namespace Brimvault {

struct FractionProperties {
  Ref<SmallBullet> smallBulletPref;
  /// Degrees beside the flight of the first and the second pair of fragments.
  float threeAngle = 20;
  float fiveAngle = 40;
  /// The fragments' range.
  float smallBulletDistance = 0;

  static void Describe(Fields<FractionProperties>& f) {
    f("smallBulletPref", &FractionProperties::smallBulletPref);
    f("threeAngle", &FractionProperties::threeAngle);
    f("fiveAngle", &FractionProperties::fiveAngle);
    f("smallBulletDistance", &FractionProperties::smallBulletDistance);
  }
};

}  // namespace Brimvault
