#pragma once
// Frame step 5: every enabled animator advances by its clock's frame time (scaled, or unscaled for UI
// animators), then every skeleton animation by the scaled frame time.
#include "platform/core/Subsystem.h"

class AnimationSubsystem : public Subsystem {
 public:
  void Animate() override;
};
