/*
 * Keeps a reference to one gamepad element and makes its holder reachable through a static
 * instance.
 */
#pragma once
// Holds the scene's on-screen gamepad (nothing reads it yet).
#include "core/screens/UIElement.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class UIControl : public Component {
 public:
  // Under KeepFirst the earliest holder stays, where most HUD panels let the newest one win.
  static inline SingleInstance<UIControl, InstancePolicy::KeepFirst> instance;
  static bool isInitialized() { return static_cast<bool>(instance); }

  Ref<UIElement> uiGamePad;

  void Awake() override { instance.Claim(*this); }

  static void Describe(Fields<UIControl>& f) { f("uiGamePad", &UIControl::uiGamePad); }
};
