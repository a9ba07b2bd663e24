#pragma once
// The last chance after death: the hero comes back on the spot, the picture turns grey, an aim arrow
// sweeps slowly around the hero and a countdown runs; the player has one shot along the arrow. A hit
// revives the hero; a miss or the countdown's end loses the run. The three static flags are read by the
// hero, the input, the gun, the bullets, the pick-ups, the enemies and the death screens.
//
// The mode ends with its controller (leaving the level scene while it runs), so no later scene finds it
// still on.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

class HandGun;

class SaveMeSystem : public Component {
 public:
  static inline SingleInstance<SaveMeSystem, InstancePolicy::KeepFirst> instance;

  /// The last-chance mode runs.
  static inline bool isActive = false;
  /// The single shot of this activation was fired.
  static inline bool shotWasDone = false;
  /// The last chance of this level run is spent.
  static inline bool alreadyUsed = false;

  Ref<HandGun> gun;
  /// The aim arrow shown while the mode runs.
  Ref<GameObject> muzzleArrow;
  /// The arrow's pivot, turned about its local z axis by the sweep.
  Ref<Transform> muzzle;
  /// Degrees per second; the angle decreases.
  float rotateSpeed = 5;
  /// The key Q starts the mode: for trying it out only.
  bool isDebug = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// The sweep.
  void Update() override;

  /// Starts or ends the mode.
  void SetActive(bool state);
  /// The single shot; a second press in one activation does nothing. It counts only when the gun really
  /// fired (a wall in front cancels it).
  void Shot();
  /// A new level run or a restarted floor offers the last chance again. Static: runs start from the home
  /// scene, which has no last-chance controller.
  static void Reset() { alreadyUsed = false; }

  /// The sweep's angle in degrees, kept as a plain number so that its wrap keeps the sign.
  float angle() const { return angle_; }
  /// The aim on the ground along the arrow.
  Vector3 AimDirection() const;
  /// One frame of the sweep.
  void Sweep(float frameSeconds);

  static void Describe(Fields<SaveMeSystem>& f);

 private:
  void OnTimerComplete();
  void SetArrow(bool on);
  float angle_ = 0;
};
