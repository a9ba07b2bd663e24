#pragma once
// The last chance after death: one shot along a sweeping arrow that revives the hero when it hits. This
// holds the mode's flags that the hero, the input, the bullets and the death screens read; the sweep,
// the arrow, the countdown and the shot itself are still to come.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"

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
  /// The arrow's pivot; its right axis is the aim.
  Ref<Transform> muzzle;

  void Awake() override;
  void Start() override;
  /// The key Q starts the mode (a debug key).
  void Update() override;

  /// Starts or ends the mode.
  void SetActive(bool state);
  /// The single shot; a second press in one activation does nothing. It counts only when the gun really
  /// fired (a wall in front cancels it).
  void Shot();
  /// A new level run or a restarted floor offers the last chance again. Static: runs start from the home
  /// scene, which has no last-chance controller.
  static void Reset() { alreadyUsed = false; }

  static void Describe(Fields<SaveMeSystem>& f);
};
