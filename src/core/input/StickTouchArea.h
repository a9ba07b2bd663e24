#pragma once
// The stick's touch area, an invisible child of the knob that takes the presses for it. While the stick
// is dynamic it lies over the whole stick zone, wherever the knob has jumped to, so a press anywhere in the
// zone reaches the stick (and the stick jumps there); a static stick keeps the area as authored.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

class StickTouchArea : public Component {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  Vector2 authoredSize_;
  Vector2 authoredPosition_;
  bool covering_ = false;
};
