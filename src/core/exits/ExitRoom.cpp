/*
 * Runs the exit as a chain: Activate checks the floor, TryToTransitNextFloor marks the exit used
 * and starts the tube, and the tube's goneInEvent calls OnGoneIn, which opens the popup. The
 * subscription lasts only from the start of the tube to its end or to the exit being disabled. A
 * derived exit can override the steps and reuse the static helpers.
 */
#include "core/exits/ExitRoom.h"

#include "core/exits/Sucker.h"
#include "core/flow/GameManager.h"
#include "dungeon/LevelFloor.h"
#include "dungeon/Room.h"
#include "interface/GameplayCanvas.h"
#include "interface/SceneChange.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/Bank.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(ExitRoom, "ExitRoom");

void ExitRoom::Describe(Fields<ExitRoom>& f) {
  f.Inherit<ActivatedItem>();
  f("floorTileThing", &ExitRoom::floorTileThing);
  f("outSucker", &ExitRoom::outSucker);
  f("froorCleaned", &ExitRoom::froorCleaned);
  f("floorNotCleaned", &ExitRoom::floorNotCleaned);
  f.Bind("Activate", &ExitRoom::Activate);
}

namespace {
// With no LevelFloor instance the floor counts as not clear, so the exit refuses and the marker
// shows floorNotCleaned.
bool FloorIsClear() { return LevelFloor::inst && LevelFloor::inst->IsClear(); }
}  // namespace

void ExitRoom::OnDisable() { UnsubscribeFromTube(); }

void ExitRoom::Activate() {
  if (!isActivated && FloorIsClear()) TryToTransitNextFloor();
}

void ExitRoom::TryToTransitNextFloor() {
  isActivated = true;
  SFXManager::PlayInteractSFX();
  // Subscribed before the tube starts, so that its end cannot be missed.
  SubscribeToTube();
  outSucker->makeIn();
}

void ExitRoom::OnGoneIn() {
  UnsubscribeFromTube();
  GameplayCanvas::instance->ShowPopupWin();
}

void ExitRoom::SubscribeToTube() { outSucker->goneInEvent.Add(this, &ExitRoom::OnGoneIn); }

void ExitRoom::UnsubscribeFromTube() {
  // OnDisable comes here too, whether or not the tube was started or is still there, hence the
  // check.
  if (Sucker* tube = outSucker.Get()) tube->goneInEvent.Remove(this, &ExitRoom::OnGoneIn);
}

void ExitRoom::FixedUpdate() {
  if (SpriteRenderer* marker = floorTileThing.Get()) marker->color = FloorIsClear() ? froorCleaned : floorNotCleaned;
}

void ExitRoom::SaveStuff() { TarrowickGD::Bank::ConvertSessionCurrencyToPermanent(); }

void ExitRoom::LoadHomeScene() {
  Log::Info("Floor is over;");
  LoadSceneFromScreen(GameManager::HOME_SCENE_NAME);
}
