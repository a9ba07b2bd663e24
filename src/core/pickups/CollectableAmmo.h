#pragma once
// A pick-up of one ammunition item of a bullet type. Collecting it is still to come.
#include "core/bullets/BulletType.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

namespace Brimvault {

class CollectableAmmo : public Component {
 public:
  BulletType bulletType = BulletType::Base;

  static void Describe(Fields<CollectableAmmo>& f) { f("bulletType", &CollectableAmmo::bulletType); }
};

}  // namespace Brimvault
