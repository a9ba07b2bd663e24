/*
 * Opens the leave-the-run question through the GameplayCanvas instance and passes the clicked
 * answer to the subscribed asker as true or false.
 */
#include "interface/popups/PopupLostProgress.h"

#include "interface/GameplayCanvas.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticResets.h"
#include "services/SFXManager.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(PopupLostProgress, "PopupLostProgress");

RESET_STATICS(PopupLostProgress) { PopupLostProgress::OnPopupLostDesided.Clear(); }

void PopupLostProgress::OpenQuestion() { GameplayCanvas::instance->ShowPopupLostProgress(); }

void PopupLostProgress::OnYesBtnClick() {
  SFXManager::PlayContinueGameSFX();
  // Hidden before the event is raised, so the question is closed by the time the asker acts.
  Hide();
  OnPopupLostDesided.Raise(true);
}

void PopupLostProgress::OnNoBtnClick() {
  SFXManager::PlayClickSFX();
  Hide();
  OnPopupLostDesided.Raise(false);
}

}  // namespace Brimvault::UI
