#pragma once
// An ammunition item of one bullet kind: collected, it adds one item to the run's ammunition.
#include "core/bullets/BulletType.h"
#include "core/pickups/CollectableObject.h"

namespace Brimvault {

class CollectableAmmo : public CollectableObject {
 public:
  BulletType bulletType = BulletType::Base;

  void Collect() override;

  static void Describe(Fields<CollectableAmmo>& f) {
    f.Inherit<CollectableObject>();
    f("bulletType", &CollectableAmmo::bulletType);
  }
};

}  // namespace Brimvault
