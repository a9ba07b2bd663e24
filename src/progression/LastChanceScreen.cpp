/*
 * Runs the countdown as a named routine: ShowCountdown starts it, TimerAsync advances it once a
 * frame, and Hide or Stop ends it early. Only a countdown that runs out raises the event; one that
 * is cut short stays silent.
 */
#include "progression/LastChanceScreen.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UiImage.h"

REGISTER_COMPONENT(LastChanceScreen, "LastChanceScreen");

RESET_STATICS(LastChanceScreen) { LastChanceScreen::OnLastChanceTimerComplete.Clear(); }

void LastChanceScreen::Describe(Fields<LastChanceScreen>& f) {
  f.Inherit<UiScreen>();
  f("duration", &LastChanceScreen::duration);
  f("baseObject", &LastChanceScreen::baseObject);
  f("timerCircle", &LastChanceScreen::timerCircle);
  f.Bind("ShowCountdown", &LastChanceScreen::ShowCountdown);
}

void LastChanceScreen::ShowCountdown() {
  if (GameObject* base = baseObject.Get()) base->SetActive(true);
  StartRoutine("TimerAsync", TimerAsync());
}

void LastChanceScreen::Hide() {
  UiScreen::doneOut();
  Stop();
}

void LastChanceScreen::Stop() { StopRoutine("TimerAsync"); }

Routine LastChanceScreen::TimerAsync() {
  float t = 0;
  while (true) {
    if (UiImage* ring = timerCircle.Get()) ring->SetFillAmount(Mathf::Lerp(1, 0, t));
    // t is the elapsed share, not seconds: with a duration of 5, a frame of 0.1 s adds 0.02.
    t += Time::deltaTime() / duration;
    if (t >= 1) break;
    co_await NextFrame{};
  }
  if (UiImage* ring = timerCircle.Get()) ring->SetFillAmount(0);
  // Listeners are told before this routine hides the screen.
  OnLastChanceTimerComplete.Raise();
  Hide();
}
