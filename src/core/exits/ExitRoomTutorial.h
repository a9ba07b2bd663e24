#pragma once
// The tutorial's exit: no floor to clear (the guide shows it once its enemies are down). Going in makes
// the tutorial's money the player's, stores the tutorial as done and returns home.
#include "core/exits/ExitRoom.h"

class ExitRoomTutorial : public ExitRoom {
 public:
  static constexpr const char* PREF_KEY_TUTOR_COMPLETE = "TUTOR_COMPLETE";

  void Activate() override;
  void TryToTransitNextFloor() override;
  /// No marker to follow.
  void FixedUpdate() override {}

  static void Describe(Fields<ExitRoomTutorial>& f) { f.Inherit<ExitRoom>(); }

 protected:
  void OnGoneIn() override;
};
