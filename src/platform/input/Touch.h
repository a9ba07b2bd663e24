#pragma once
// One finger (or the mouse, as finger 0) as the game reads it during a frame.
#include "platform/math/Vector2.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  /// Pixels from the lower-left corner of the screen.
  Vector2 position;
  /// Movement since the previous frame (zero in the frame it began).
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};
