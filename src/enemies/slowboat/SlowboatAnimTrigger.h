#pragma once
// The slowboat's body animator: plays its shot and hit, and relays the shot animation's events.
#include "core/effects/AnimObject.h"
#include "platform/core/Event.h"

class Slowboat;

namespace Brimvault {

class SlowboatAnimTrigger : public AnimObject {
 public:
  static constexpr const char* TRIGGER_HIT = "hit";
  static constexpr const char* TRIGGER_SHOT = "shot";
  static constexpr const char* BOOL_WALK = "walk";

  Ref<Slowboat> slowboat;
  /// The firing moment of the shot animation.
  Event<> OnShoted;
  /// The end of the shot animation.
  Event<> OnShootedAnimationOver;

  bool isShooting() const { return isShooting_; }

  void Initialize() override;
  void OnEnable() override { isShooting_ = false; }
  void PlayShot();
  /// Cuts a shot short: the slowboat may move again at once.
  void PlayHit();
  void PlayWalk() { SetBoolTrue(BOOL_WALK); }
  void PlayIdle() { SetBoolFalse(BOOL_WALK); }
  void Handle_SlowbotShoted() { OnShoted.Raise(); }
  void Handle_SlowbotShotedOver();

  static void Describe(Fields<SlowboatAnimTrigger>& f);

 private:
  bool isShooting_ = false;
};

}  // namespace Brimvault
