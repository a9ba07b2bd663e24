/*
 * Handles the player's choices after a defeat. Show settles whether a revival is offered, while
 * restart and home each put a question through PopupLostProgress, whose answer comes back to a
 * handler of its own.
 */
#include "interface/popups/DefeatPopUp.h"

#include "core/flow/GameManager.h"
#include "core/flow/PauseManager.h"
#include "enemies/bosses/MegaBro.h"
#include "interface/SceneChange.h"
#include "interface/popups/PopupLostProgress.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Time.h"
#include "progression/Bank.h"
#include "progression/SaveMeSystem.h"
#include "services/BrimvaultAnalitycs.h"
#include "services/SFXManager.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(DefeatPopUp, "DefeatPopUp");

void AbandonRunForHome() {
  // The pause and the run money are cleared before the load, so neither is carried into the home
  // scene.
  PauseManager::unpause();
  TarrowickGD::Bank::ResetSessionCurrency();
  LoadSceneFromScreen(GameManager::HOME_SCENE_NAME);
}

bool DefeatPopUp::CanShowLastHopeBtn() { return !SaveMeSystem::alreadyUsed && !Enemies::MegaBro::isInitialized(); }

void DefeatPopUp::Show() {
  const bool offer = CanShowLastHopeBtn();
  if (lastChanceBtn) lastChanceBtn->gameObject().SetActive(offer);
  if (!offer) SFXManager::PlayGameOverSFX();
  ShowDefault();
}

void DefeatPopUp::lastChanceBtnClick() {
  Hide();
  // Time runs at normal speed again before the revival system is switched on.
  Time::SetTimeScale(1);
  SFXManager::PlayClickSFX();
  if (SaveMeSystem::instance) SaveMeSystem::instance->SetActive(true);
  if (TarrowickGD::BrimvaultAnalitycs::isInitialized && TarrowickGD::BrimvaultAnalitycs::instance) {
    TarrowickGD::BrimvaultAnalitycs::instance->RegisterSecondChanceClick();
  }
}

void DefeatPopUp::OnRestartBtnClick() {
  SFXManager::PlayClickSFX();
  PopupLostProgress::Ask(this, &DefeatPopUp::OnRestartAnswer);
}

void DefeatPopUp::OnRestartAnswer(bool yesIAmSure) {
  // Removed on either answer: left on the shared event, this handler would also hear the next
  // question, and a yes meant for going home would restart the floor.
  PopupLostProgress::OnPopupLostDesided.Remove(this, &DefeatPopUp::OnRestartAnswer);
  if (yesIAmSure && GameManager::instance) GameManager::instance->RestartFloor();
}

void DefeatPopUp::OnHomeBtnClick() {
  SFXManager::PlayClickSFX();
  PopupLostProgress::Ask(this, &DefeatPopUp::OnHomeAnswer);
}

void DefeatPopUp::OnHomeAnswer(bool yesIAmSure) {
  // Dropped after a no as well, so that asking again does not run it twice.
  PopupLostProgress::OnPopupLostDesided.Remove(this, &DefeatPopUp::OnHomeAnswer);
  if (yesIAmSure) AbandonRunForHome();
}

}  // namespace Brimvault::UI
