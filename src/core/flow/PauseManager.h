#pragma once
// The game-wide pause flag. It outlives scenes; the scene's GameManager turns it into the time scale.
#include "platform/core/Event.h"

class PauseManager {
 public:
  static inline bool paused = false;
  /// Raised with the new state by pause and unpause.
  static inline Event<bool> pausedEvent;

  static void pause() {
    paused = true;
    pausedEvent.Raise(true);
  }
  static void unpause() {
    paused = false;
    pausedEvent.Raise(false);
  }
  static bool IsPaused() { return paused; }
};
