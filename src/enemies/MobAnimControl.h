#pragma once
// Base of the regular enemies' animator wrappers: the plays each kind fills in, and the facing, which
// turns the wrapper's own transform between two authored poses.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class MobAnimControl : public Component {
 public:
  Ref<Transform> myTransforml;
  /// Local Euler angles when facing right and left.
  Vector3 rightRot{0, 0, 0};
  Vector3 leftRot{0, 180, 0};

  void Awake() override { myTransforml = &transform(); }

  virtual void PlayIdle() {}
  virtual void PlayWalk() {}
  virtual void PlayAttack() {}
  virtual void PlayDeath() {}
  virtual void PlayRebirth() {}
  virtual void PlayHit() {}
  virtual void TurnLeft();
  virtual void TurnRight();
  /// The facing rule every kind follows: left when the direction's x is below 0, else right.
  void TurnTo(const Vector3& direction);

  static void Describe(Fields<MobAnimControl>& f) {
    f("rightRot", &MobAnimControl::rightRot);
    f("leftRot", &MobAnimControl::leftRot);
  }
};
