/*
 * Runs the boss floor's ending as a chain of callbacks. Show permits use and fades the sprite in,
 * Activate opens the popup and waits for its close, the close starts the tube, and the tube's
 * event starts the trip home and completes the level. The popup and tube handlers unsubscribe
 * themselves when they run, and OnDisable drops whichever is still waiting.
 */
#include "core/exits/WinGameExit.h"

#include "core/exits/Sucker.h"
#include "core/flow/GameManager.h"
#include "interface/GameplayCanvas.h"
#include "interface/SceneChange.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/LevelConfigMan.h"

REGISTER_COMPONENT(WinGameExit, "WinGameExit");

using Brimvault::UI::PopupWin;

void WinGameExit::Describe(Fields<WinGameExit>& f) {
  f.Inherit<ActivatedItem>();
  f("fadeDuration", &WinGameExit::fadeDuration);
  f("outSucker", &WinGameExit::outSucker);
  f.Bind("Show", &WinGameExit::Show);
  f.Bind("Activate", &WinGameExit::Activate);
}

void WinGameExit::Awake() {
  sprite = GetComponentInChildren<SpriteRenderer>(true);
  if (!sprite) return;
  originalColor = sprite->color;
  // Only alpha differs between the two colours, so the fade changes no hue.
  transparent = originalColor;
  transparent.a = 0;
  sprite->color = transparent;
}

void WinGameExit::OnDisable() {
  PopupWin::OnClosed.Remove(this, &WinGameExit::OnPopupClosed);
  if (Sucker* tube = outSucker.Get()) tube->goneInEvent.Remove(this, &WinGameExit::OnGoneIn);
}

void WinGameExit::Show() {
  shown = true;
  // Stops a fade already running, so that two routines never write the colour at once.
  StopAllRoutines();
  StartRoutine(FadeIn());
}

Routine WinGameExit::FadeIn() {
  if (!sprite) co_return;
  float t = 0;
  while (t < 1) {
    sprite->color = Color::Lerp(transparent, originalColor, t);
    // With fadeDuration 2, a frame of 0.5 s adds 0.25, so four such frames end the loop.
    t += Time::deltaTime() / fadeDuration;
    co_await NextFrame{};
    // The sprite may have been destroyed while the routine waited for the frame.
    if (!sprite) co_return;
  }
  // The last blend in the loop used a t below 1, so the full colour is set here.
  sprite->color = originalColor;
}

void WinGameExit::Activate() {
  if (used || !shown) return;
  GameplayCanvas::instance->ShowPopupWin();
  PopupWin::OnClosed.Add(this, &WinGameExit::OnPopupClosed);
  used = true;
}

void WinGameExit::OnPopupClosed(PopupWin::ClosePopupWinType) {
  PopupWin::OnClosed.Remove(this, &WinGameExit::OnPopupClosed);
  outSucker->goneInEvent.Add(this, &WinGameExit::OnGoneIn);
  outSucker->makeIn();
}

void WinGameExit::OnGoneIn() {
  outSucker->goneInEvent.Remove(this, &WinGameExit::OnGoneIn);
  LoadSceneFromScreen(GameManager::HOME_SCENE_NAME);
  if (LevelConfigMan::instance) LevelConfigMan::instance->CompleteLevel();
  Log::Info("Boss defeated. Level completed and saved");
}
