/*
 * Connects the level's screens to the hero's death and opens popups by their screen type. While
 * enabled it listens to the death event, and OnPlayerDead picks between the final defeat popup and
 * the one with another chance.
 */
#include "interface/GameplayCanvas.h"

#include "core/hero/DeathManager.h"
#include "interface/hud/ScreenGamePlay.h"
#include "interface/popups/RunEndPopups.h"
#include "platform/content/TypeRegistry.h"
#include "progression/LevelConfigMan.h"
#include "progression/SaveMeSystem.h"

using namespace Brimvault::UI;

REGISTER_COMPONENT(GameplayCanvas, "GameplayCanvas");

void GameplayCanvas::OnEnable() {
  // The screens are set up before listening, since a death looks for its popup among them.
  SetupScreens();
  DeathManager::playerDeadEvent.Add(this, &GameplayCanvas::OnPlayerDead);
}

void GameplayCanvas::OnDisable() { DeathManager::playerDeadEvent.Remove(this, &GameplayCanvas::OnPlayerDead); }

// Instead of the base start: the screens were set up when the controller was enabled.
void GameplayCanvas::Start() {
  for (const Ref<UiScreen>& s : screens) {
    if (UiScreen* screen = s.Get(); screen && screen->GetComponent<ScreenGamePlay>()) {
      gameScreen = screen->GetComponent<ScreenGamePlay>();
      return;
    }
  }
}

namespace {
// Without a level configuration the floor counts as an ordinary one.
bool IsBossFloor() { return LevelConfigMan::instance && LevelConfigMan::instance->isBossRoom(); }
}  // namespace

// The exact opposite of the test in OnPlayerDead; the two have to change together, or the button
// and the popup would disagree.
bool GameplayCanvas::CanShowLastHopeBtn() { return !SaveMeSystem::alreadyUsed && !IsBossFloor(); }

void GameplayCanvas::OnPlayerDead() {
  if (SaveMeSystem::alreadyUsed || IsBossFloor()) {
    ShowPopupDefeatCompletely();
  } else {
    DefeatPopUp::inst->Show();
  }
}

void GameplayCanvas::ShowPopupWin() { FindScreenOfType(ScreenType::PopupWin).Show(); }

void GameplayCanvas::ShowPopupDefeatCompletely() { FindScreenOfType(ScreenType::PopupDefeatCompletely).Show(); }

void GameplayCanvas::ShowPopupLostProgress() { FindScreenOfType(ScreenType::PopupLostProgress).Show(); }
