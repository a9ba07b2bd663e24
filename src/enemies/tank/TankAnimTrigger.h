#pragma once
// Receives the tank's clip events on the hull's animator object.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Animator;
class Tank;

class TankAnimTrigger : public Component {
 public:
  static constexpr const char* TRIGGER_SPLASH = "splash";

  Ref<Tank> tank;
  /// The muzzle flash (may be empty).
  Ref<Animator> splashAnimator;

  void ShotNow();
  void Handle_DoSplash();

  static void Describe(Fields<TankAnimTrigger>& f) {
    f("tank", &TankAnimTrigger::tank);
    f("splashAnimator", &TankAnimTrigger::splashAnimator);
    f.Bind("ShotNow", &TankAnimTrigger::ShotNow);
    f.Bind("Handle_DoSplash", &TankAnimTrigger::Handle_DoSplash);
  }
};
