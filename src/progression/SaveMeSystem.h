#pragma once
// The last chance after death: one shot along a sweeping arrow; a hit revives the hero. The least the gun
// and bullets need of it.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class HandGun;

class SaveMeSystem : public Component {
 public:
  static inline Ref<SaveMeSystem> instance;
  static inline bool isActive = false;
  static inline bool shotWasDone = false;
  static inline bool alreadyUsed = false;

  Ref<HandGun> gun;
  /// The arrow's pivot; its right axis is the aim.
  Ref<Transform> muzzle;

  void Awake() override;
  void Start() override { SetActive(false); }

  void SetActive(bool state);
  /// The single shot. It counts only when the gun really fired (a wall in front cancels it).
  void Shot();
  void Reset() { alreadyUsed = false; }

  static void Describe(Fields<SaveMeSystem>& f);
};
