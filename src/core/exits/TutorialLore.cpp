/*
 * Runs two independent strands that share no state. Speech waits for the localization event, then
 * currentSpeechIndex advances by one timed call and by bound calls to NextSpeech. The enemy watch
 * is a routine begun in Start that polls the list and finally switches on the exit hidden in
 * Awake.
 */
#include "core/exits/TutorialLore.h"

#include "core/exits/ExitRoom.h"
#include "enemies/Enemy.h"
#include "interface/home/RoboTraderSpeaker.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "services/localization/LocalizationDictionary.h"

REGISTER_COMPONENT(TutorialLore, "TutorialLore");

void TutorialLore::Describe(Fields<TutorialLore>& f) {
  f("roboSpeechStep", &TutorialLore::roboSpeechStep);
  f("enemies", &TutorialLore::enemies);
  f("exitRoom", &TutorialLore::exitRoom);
  f.Bind("NextSpeech", &TutorialLore::NextSpeech);
}

void TutorialLore::Awake() {
  instance.Claim(*this);
  currentSpeechIndex = 0;
  if (ExitRoom* exit = exitRoom.Get()) exit->gameObject().SetActive(false);
  LocalizationDictionary::OnLocalizatorInitialized.Add(this, &TutorialLore::StartDelay);
}

void TutorialLore::Start() { StartRoutine(WatchEnemies()); }

void TutorialLore::OnDestroy() {
  // Needed when the guide is destroyed before the texts are ready; otherwise the event would call
  // a dead object.
  LocalizationDictionary::OnLocalizatorInitialized.Remove(this, &TutorialLore::StartDelay);
  instance.Release(*this);
}

void TutorialLore::StartDelay() {
  // One use only: a second raise of the event would repeat the current line and schedule an extra
  // step.
  LocalizationDictionary::OnLocalizatorInitialized.Remove(this, &TutorialLore::StartDelay);
  SayCurrent();
  Invoke("NextSpeech", 2.0f, [this] { NextSpeech(); });
}

void TutorialLore::NextSpeech() {
  // Counts on past the end: with three lines, index 3 hides the bubble, and later calls hide it
  // again rather than start over.
  ++currentSpeechIndex;
  if (!SpeechesIsOver()) {
    SayCurrent();
  } else if (RoboTraderSpeaker* speaker = RoboTraderSpeaker::instance.Get()) {
    speaker->DeactivateCloud();
  }
}

void TutorialLore::SayCurrent() {
  // Keeps the index below in range, and lets an empty list say nothing.
  if (SpeechesIsOver()) return;
  if (RoboTraderSpeaker* speaker = RoboTraderSpeaker::instance.Get()) {
    speaker->Say(roboSpeechStep[static_cast<std::size_t>(currentSpeechIndex)]);
  }
}

bool TutorialLore::AllEnemiesDead() const {
  for (const Ref<Enemy>& e : enemies) {
    if (const Enemy* enemy = e.Get(); enemy && enemy->isAlive()) return false;
  }
  return true;
}

Routine TutorialLore::WatchEnemies() {
  while (true) {
    // Checked before the wait, so the exit appears 0.2 s after the check that found nobody alive.
    // An empty list passes the first check.
    const bool allDead = AllEnemiesDead();
    co_await Seconds{0.2f};
    if (allDead) break;
  }
  if (ExitRoom* exit = exitRoom.Get()) exit->gameObject().SetActive(true);
}
