#pragma once
// The root of the long-lived managers' template (loader, monetization with the bank, levels, analytics,
// ammunition drops, bullet manager). Every play and test scene holds a copy, so each scene also runs when
// started alone; the first copy stays across scene changes, and a later one is switched off before any of
// its managers wakes, then removed.
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class LongLivedManagers : public Component {
 public:
  static inline SingleInstance<LongLivedManagers, InstancePolicy::KeepFirstAndPersist> instance;

  void Awake() override;
};
