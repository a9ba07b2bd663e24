#pragma once
// The input object of a play scene: one pair of axes drives the hero's walk each frame and the gun's aim
// each physics step; the pad's "A" fires. The least the gun needs of it.
#include "platform/content/EnumNames.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Control;

enum class ControlType { Android = 0, AndroidOnlyGun = 1, Web = 2, Gamepad = 3 };
ENUM_NAMES(ControlType, {ControlType::Android, "Android"}, {ControlType::AndroidOnlyGun, "AndroidOnlyGun"},
           {ControlType::Web, "Web"}, {ControlType::Gamepad, "Gamepad"});

class InputControl : public Component {
 public:
  static inline Ref<InputControl> instance;
  ControlType controlType = ControlType::Android;

  bool isWebControl() const { return controlType == ControlType::Web; }

  void Awake() override { instance = this; }
  void Update() override;
  void FixedUpdate() override;
  /// The shot press: the last chance's shot while it runs, else the gun's.
  void Shot();

  static void Describe(Fields<InputControl>& f) { f("controlType", &InputControl::controlType); }

 private:
  float horizontal_ = 0, vertical_ = 0;
};
