#pragma once
// Fades the camera's picture to grey and back (the last chance shows the world without colour).
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class SaturationEffect;

class CameraSaturationControl : public Component {
 public:
  static inline SingleInstance<CameraSaturationControl, InstancePolicy::KeepFirst> instance;

  /// Seconds either way.
  float fadeDuration = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { instance.Release(*this); }

  /// Toward grey, from wherever the saturation is now.
  void Fade();
  /// Back to full colour.
  void Unfade();
  float saturation() const;

  static void Describe(Fields<CameraSaturationControl>& f) {
    f("fadeDuration", &CameraSaturationControl::fadeDuration);
  }

 private:
  void StartFade(float to);
  Routine WorkAsync(float to);
  Ref<SaturationEffect> curves;
};
