#include "interface/GameplayCanvas.h"

#include "core/hero/DeathManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "progression/SaveMeSystem.h"

REGISTER_COMPONENT(GameplayCanvas, "GameplayCanvas");

void GameplayCanvas::OnEnable() { DeathManager::playerDeadEvent.Add(this, &GameplayCanvas::OnPlayerDead); }

void GameplayCanvas::OnDisable() { DeathManager::playerDeadEvent.Remove(this, &GameplayCanvas::OnPlayerDead); }

void GameplayCanvas::OnPlayerDead() {
  if (SaveMeSystem::alreadyUsed) {
    ShowPopupDefeatCompletely();
  } else {
    ShowPopupDefeat();
  }
}

void GameplayCanvas::ShowPopupDefeat() { Log::Info("Defeat: the last chance is offered"); }

void GameplayCanvas::ShowPopupDefeatCompletely() {
  ++defeatCompletelyShown;
  Log::Info("Defeat: the run is lost");
}
