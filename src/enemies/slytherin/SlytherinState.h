#pragma once
// One step of the slytherin's cycle, on a child object of its own that is active only while the step
// runs, so its per-frame work and routines end when the slytherin leaves it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class EnemySFX;
class Rigidbody;
class Slytherin;
class SlytherinAnimController;

class SlytherinState : public Component {
 public:
  Ref<Slytherin> slytherin;
  Ref<Rigidbody> rb;
  /// The slytherin's target as it was when the state was entered.
  Ref<Transform> target;
  Ref<Transform> myTransform;
  Ref<SlytherinAnimController> animController;

  bool isInitialized() const { return static_cast<bool>(slytherin); }

  virtual void Initialize() {}
  virtual void StopState() = 0;
  virtual void PlayState() = 0;
  /// A clip event arrived while this state is current.
  virtual void AnimTriggered() {}

  static void Describe(Fields<SlytherinState>&) {}
};

class SlytherinState_Idle : public SlytherinState {
 public:
  void StopState() override {}
  void PlayState() override {}
  static void Describe(Fields<SlytherinState_Idle>&) {}
};

/// Toward the hero for `walkTime`, or until a wall stands within a unit ahead.
class SlytherinState_Walking : public SlytherinState {
 public:
  float walkTime = 3;
  /// Taken from the slytherin's speed each time the state is entered.
  float walkingSpeed = 1;
  float walkingTimer = 0;

  void Initialize() override;
  void StopState() override;
  void PlayState() override {}
  void Update() override;
  static void Describe(Fields<SlytherinState_Walking>& f);

 private:
  bool entered_ = false;
};

/// One shot at the hero, fired by the attack clip's event, with a pause after it.
class SlytherinState_Shooting : public SlytherinState {
 public:
  float idleBeforeAndAfterShooting = 0.5f;
  std::shared_ptr<const AudioClip> shotSFX;
  Ref<EnemySFX> sfx;
  /// How long the state waits for the attack clip's event before it gives the shot up.
  float shotTimeout = 2;

  void Initialize() override;
  void StopState() override {}
  void PlayState() override;
  void AnimTriggered() override;
  static void Describe(Fields<SlytherinState_Shooting>& f);

 private:
  /// The pause after a shot (or in place of one), then on to the next state.
  void ContinueAfterShot();
  Routine ShootRightNowContinue();
  Routine ShotTimeout();
  bool awaitingShot_ = false;
};

class SlytherinState_Hiding : public SlytherinState {
 public:
  void StopState() override {}
  void PlayState() override;
  void AnimTriggered() override;
  static void Describe(Fields<SlytherinState_Hiding>&) {}
};

/// Underground, 5 to 8 units along a free direction, quickly.
class SlytherinState_WalkingUnderground : public SlytherinState {
 public:
  float undgrnSpeed = 7;
  float minUndgrndDistance = 5;
  float maxUndgrndDistance = 8;
  std::shared_ptr<const AudioClip> moveUndegroundSFX;
  float undgrDistance = 0;
  float curUndgrDistance = 0;
  Vector3 direction;
  Ref<EnemySFX> sfx;

  void Initialize() override;
  /// Leaving the trip also ends the digging sound, however it ends.
  void StopState() override;
  void PlayState() override;
  void Update() override;
  static void Describe(Fields<SlytherinState_WalkingUnderground>& f);
};

class SlytherinState_Showing : public SlytherinState {
 public:
  void StopState() override {}
  void PlayState() override;
  void AnimTriggered() override;
  static void Describe(Fields<SlytherinState_Showing>&) {}
};

class SlytherinState_Resting : public SlytherinState {
 public:
  float restTime = 1;

  void StopState() override {}
  void PlayState() override;
  static void Describe(Fields<SlytherinState_Resting>& f) { f("restTime", &SlytherinState_Resting::restTime); }

 private:
  Routine RestAsync();
};
