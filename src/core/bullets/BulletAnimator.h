#pragma once
// The bullet's look while it lies on the floor: the "idle" bool and the idle effect.
#include "core/effects/AnimObject.h"

class ParticleSystem;

namespace Brimvault {

class BulletAnimator : public AnimObject {
 public:
  static constexpr const char* BOOL_NAME_IDLE = "idle";
  /// Shown while the bullet lies.
  Ref<ParticleSystem> fxIdle;

  void PlayIdle();
  /// Back to the flying look.
  void Reset();
  void PlayFly() { Reset(); }

  static void Describe(Fields<BulletAnimator>& f);
};

}  // namespace Brimvault
