#pragma once
// Frame step 5: every enabled animator advances by its clock's frame time (scaled, or unscaled for UI
// animators), then whatever other subsystems animate on their own clock (the skeleton stand-in, say),
// registered as an after-animators step.
#include <functional>

#include "platform/core/Subsystem.h"

class AnimationSubsystem : public Subsystem {
 public:
  void Animate() override;

  /// Adds a step run after the animators every frame (register once, from a static initialiser).
  static void AddStep(std::function<void()> step);
};
