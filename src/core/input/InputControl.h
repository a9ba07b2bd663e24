#pragma once
// The input object of a play scene: one pair of axes drives the hero's walk each frame and the gun's aim
// each physics step; the shot press fires, takes the last chance's shot, or activates the interactable
// object whose zone the hero stands in.
#include "platform/content/EnumNames.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"

class ActivatedItemTrigger;
class Camera;
class Control;
class HandGun;

enum class ControlType { Android = 0, AndroidOnlyGun = 1, Web = 2, Gamepad = 3 };
ENUM_NAMES(ControlType, {ControlType::Android, "Android"}, {ControlType::AndroidOnlyGun, "AndroidOnlyGun"},
           {ControlType::Web, "Web"}, {ControlType::Gamepad, "Gamepad"});

class InputControl : public Component {
 public:
  static inline SingleInstance<InputControl, InstancePolicy::KeepFirst> instance;

  /// Set per scene; a used gamepad switches it between Gamepad and Android.
  ControlType controlType = ControlType::Android;
  /// The activate press; interactable zones subscribe while the hero is inside them.
  Event<> OnActivateClick;

  bool isActivatingZone() const { return isActivatingZone_; }
  void SetIsActivatingZone(bool value) { isActivatingZone_ = value; }
  bool isWebControl() const { return controlType == ControlType::Web; }
  /// Not paused and no last chance running.
  bool CanControl() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void Shot();
  void ActivateClick();
  /// The hero entered or left an interactable zone; leaving counts only for the zone entered last.
  void SetActivatingZone(bool entered, ActivatedItemTrigger* trigger);

  /// This frame's axes.
  float horizontalAxis() const { return horizontal; }
  float verticalAxis() const { return vertical; }

  static void Describe(Fields<InputControl>& f) { f("controlType", &InputControl::controlType); }

 private:
  Routine SetUp();

  Ref<Control> control;
  Ref<HandGun> gun;
  Ref<Transform> character;
  Ref<Camera> cam;
  float horizontal = 0, vertical = 0;
  Ref<Component> activatingTrigger;
  bool isActivatingZone_ = false;
};
