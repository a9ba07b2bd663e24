#pragma once
// The five-phase boss of the boss floors. So far it is a boss with its single instance, which the defeat
// popup asks about (no last-chance offer while a MegaBro lives); its phases come with its own work.
#include "enemies/Boss.h"
#include "platform/core/SingleInstance.h"

namespace Brimvault::Enemies {

class MegaBro : public Boss {
 public:
  /// The newest MegaBro; nothing clears it, a destroyed one counts as absent.
  static inline SingleInstance<MegaBro, InstancePolicy::NewestWins> instance;
  static bool isInitialized() { return static_cast<bool>(instance); }

  void Awake() override {
    instance.Claim(*this);
    Boss::Awake();
  }

  static void Describe(Fields<MegaBro>& f) { f.Inherit<Boss>(); }
};

}  // namespace Brimvault::Enemies
