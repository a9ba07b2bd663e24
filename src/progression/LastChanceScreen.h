#pragma once
// The last chance's countdown: a ring that empties over `duration` seconds of game time. At the end it
// tells its listeners and hides.
//
// Its own show is ShowCountdown, not the base's virtual Show: a controller that shows screens through
// the base gets the base behaviour and starts no countdown.
#include "core/screens/UiScreen.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"

class UiImage;

class LastChanceScreen : public UiScreen {
 public:
  using LastChanceTimerComplete = Event<>;
  /// Raised once when a countdown reaches its end.
  static inline LastChanceTimerComplete OnLastChanceTimerComplete;
  /// The newest screen.
  static inline SingleInstance<LastChanceScreen, InstancePolicy::NewestWins> instance;
  static bool isInitialized() { return static_cast<bool>(instance); }

  /// Seconds of the countdown.
  float duration = 5;
  /// The part of the screen the countdown switches on.
  Ref<GameObject> baseObject;
  Ref<UiImage> timerCircle;

  void Awake() override { instance.Claim(*this); }
  /// Switches the base object on and starts the countdown.
  void ShowCountdown();
  /// Everything off and the countdown stopped.
  void Hide() override;
  void Stop();

  static void Describe(Fields<LastChanceScreen>& f);

 private:
  Routine TimerAsync();
};
