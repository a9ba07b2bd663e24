#pragma once
// Markers of the bullets ready to fire: as many as are ready, at most two, every frame.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"

namespace Brimvault::UI {

class BulletsHandler : public Component {
 public:
  std::vector<Ref<GameObject>> activeBulletMarker;

  void Update() override;

  static void Describe(Fields<BulletsHandler>& f) { f("activeBulletMarker", &BulletsHandler::activeBulletMarker); }
};

}  // namespace Brimvault::UI
