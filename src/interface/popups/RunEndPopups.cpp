/*
 * Drives the popups that end a floor or a run, from the figures they show to the scene they load.
 * PopupWin and PopupDefeat read the session money and the level state, and their buttons save and
 * move on. DefeatPopUp sends restart and home through PopupLostProgress: Ask subscribes a handler,
 * the click hides the question and raises the answer, and the handler unsubscribes before it acts.
 * The last chance goes straight to SaveMeSystem without a question.
 */
#include "interface/popups/RunEndPopups.h"

#include <algorithm>
#include <string>

#include "core/bullets/BulletManager.h"
#include "core/flow/GameManager.h"
#include "core/flow/PauseManager.h"
#include "interface/GameplayCanvas.h"
#include "interface/SceneChange.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "progression/Bank.h"
#include "progression/GameLevel.h"
#include "progression/LevelConfigMan.h"
#include "progression/SaveMeSystem.h"
#include "services/BrimvaultAnalitycs.h"
#include "services/SFXManager.h"
#include "services/localization/LocalizationDictionary.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(PopupLostProgress, "PopupLostProgress");
REGISTER_COMPONENT(PopupWin, "PopupWin");
REGISTER_COMPONENT(PopupDefeat, "PopupDefeat");
REGISTER_COMPONENT(DefeatPopUp, "DefeatPopUp");

// Askers unsubscribe only in their answer, so one whose question was left unanswered is dropped
// here.
RESET_STATICS(RunEndPopups) {
  PopupLostProgress::OnPopupLostDesided.Clear();
  PopupWin::OnClosed.Clear();
}

// ---- the question ----


void PopupLostProgress::OpenQuestion() { GameplayCanvas::instance->ShowPopupLostProgress(); }

void PopupLostProgress::OnYesBtnClick() {
  SFXManager::PlayContinueGameSFX();
  // The question closes before the handler runs, since a yes may restart the floor or load another
  // scene.
  Hide();
  OnPopupLostDesided.Raise(true);
}

void PopupLostProgress::OnNoBtnClick() {
  SFXManager::PlayClickSFX();
  Hide();
  OnPopupLostDesided.Raise(false);
}

// ---- floor complete ----


void PopupWin::ShowFloorAndMoney() {
  LevelConfigMan* levels = LevelConfigMan::instance.Get();
  if (Text* floor = textFloorNumber.Get()) {
    // Hidden in the boss room, in grind mode and without a level manager, for the final defeat as
    // well, which shares this method.
    const bool hidden = !levels || levels->isBossRoom() || LevelConfigMan::grindMode;
    floor->gameObject().SetActive(!hidden);
    if (!hidden) {
      floor->text = LocalizationDictionary::GetWords("ID_FLOOR") + " " + std::to_string(levels->levelFloor) + "/" +
                    std::to_string(levels->GetCurrentLevelFloorsCount());
    }
  }
  if (moneyValue) moneyValue->text = std::to_string(TarrowickGD::Bank::mainCurrencySession);
}

void PopupWin::Show() {
  ShowDefault();
  ShowFloorAndMoney();
  const LevelConfigMan* levels = LevelConfigMan::instance.Get();
  // Without a level manager this is false, and the ordinary floor buttons are shown.
  const bool afterBoss = levels && levels->isBossRoom() && !LevelConfigMan::grindMode;
  for (const Ref<GameObject>& b : floorsCompleteBtns) {
    if (GameObject* go = b.Get()) go->SetActive(!afterBoss);
  }
  if (GameObject* go = levelCompleteBtn.Get()) go->SetActive(afterBoss);
}

// At 50 per cent, 5 coins give 2.5 and cost 2, while 7 coins give 3.5 and cost 4. A negative
// commission counts as 0 and costs nothing.
int PopupWin::SaveCost(int runMoney, int commission) {
  const float share = static_cast<float>(std::clamp(commission, 0, 100)) / 100.0f;
  const float cost = share * static_cast<float>(runMoney);
  return Mathf::RoundToInt(cost);
}

void PopupWin::ChargeSaveCost() const {
  // The raw field can be passed, because SaveCost holds it to 0..100.
  const int cost = SaveCost(TarrowickGD::Bank::mainCurrencySession, saveCommission);
  if (TarrowickGD::Bank::IsEnoughMainCurrencySession(cost)) TarrowickGD::Bank::SpendMainCurrencySession(cost);
}

// Converts whatever session money is left, so a commission has to be charged before this call.
void PopupWin::SaveEverything() {
  if (BulletManager::instance) BulletManager::instance->SaveSession();
  TarrowickGD::Bank::ConvertSessionCurrencyToPermanent();
}

namespace {
TarrowickGD::BrimvaultAnalitycs* AnalyticsFacade() {
  using TarrowickGD::BrimvaultAnalitycs;
  return BrimvaultAnalitycs::isInitialized ? BrimvaultAnalitycs::instance.Get() : nullptr;
}
}  // namespace

void PopupWin::NextFloor(bool save) {
  if (auto* analytics = AnalyticsFacade()) analytics->FloorPassed();
  if (LevelConfigMan* levels = LevelConfigMan::instance.Get()) {
    // The floor is completed before the scene load is asked for, and the grind-mode check below
    // works on the level as this call leaves it.
    levels->CompleteFloor(save);
    GameLevel& level = levels->GetGameLevelCurrent();
    if (LevelConfigMan::grindMode && level.isInfinityFloorsCompleted()) {
      // Reset before the counter is read, so the level floor is set from the restarted count.
      level.ResetInfinityFloors();
      levels->setLevelFloor(level.infinityFloorNumber);
    }
  }
  LoadSceneFromScreen(GameManager::GAME_SCENE_NAME);
  SFXManager::PlayContinueGameSFX();
}

// Counts a passed floor for analytics, so PopupDefeat loads the home scene itself instead.
void PopupWin::GoHome() {
  if (auto* analytics = AnalyticsFacade()) analytics->FloorPassed();
  LoadSceneFromScreen(GameManager::HOME_SCENE_NAME);
  if (LevelConfigMan::instance) LevelConfigMan::instance->GetGameLevelCurrent().ResetInfinityFloors();
  SFXManager::PlayContinueGameSFX();
}

void PopupWin::OnResumeBtnClick() {
  OnClosed.Raise(ClosePopupWinType::None);
  Hide();
  NextFloor(false);
}

void PopupWin::OnSaveAndResumeBtnClick() {
  ChargeSaveCost();
  SaveEverything();
  NextFloor(true);
  Hide();
}

void PopupWin::OnSaveAndGoHomeBtnClick() {
  ChargeSaveCost();
  SaveEverything();
  // NextFloor would do this for the resume button; on the way home it has to be done here.
  if (LevelConfigMan::instance) LevelConfigMan::instance->CompleteFloor(true);
  GoHome();
  Hide();
  if (auto* analytics = AnalyticsFacade()) analytics->RegisterSaveAndGoHomeBtnClick();
}

void PopupWin::OnGoHomeBtnClick() {
  // No charge comes first: finishing the level keeps the full session money.
  SaveEverything();
  if (LevelConfigMan::instance) LevelConfigMan::instance->CompleteLevel();
  OnClosed.Raise(ClosePopupWinType::None);
  Hide();
  GoHome();
  if (auto* analytics = AnalyticsFacade()) analytics->RegisterSaveAndGoHomeBtnClick();
}

// ---- final defeat ----

void PopupDefeat::Show() {
  ShowDefault();
  ShowFloorAndMoney();
}

// Neither charges a commission nor completes a floor or level; only the money and ammunition are
// carried over.
void PopupDefeat::OnGoHomeBtnClick() {
  SFXManager::PlayContinueGameSFX();
  Hide();
  // What is left of the run is kept.
  TarrowickGD::Bank::ConvertSessionCurrencyToPermanent();
  if (BulletManager::instance) BulletManager::instance->SaveSession();
  LoadSceneFromScreen(GameManager::HOME_SCENE_NAME);
}

// ---- defeat with the last-chance offer ----


bool DefeatPopUp::CanShowLastHopeBtn() { return !SaveMeSystem::alreadyUsed; }

void DefeatPopUp::Show() {
  const bool offer = CanShowLastHopeBtn();
  if (lastChanceBtn) lastChanceBtn->gameObject().SetActive(offer);
  // The game-over sound is kept for a defeat with no last chance left. The instance is tested
  // because the clip is read from it.
  if (!offer && SFXManager::instance) SFXManager::PlaySFX(SFXManager::instance->gameOverSFX);
  ShowDefault();
}

void DefeatPopUp::lastChanceBtnClick() {
  Hide();
  // Time runs at normal speed again before SaveMeSystem is switched on.
  Time::SetTimeScale(1);
  SFXManager::PlayClickSFX();
  if (auto* analytics = AnalyticsFacade()) analytics->RegisterSecondChanceClick();
  if (SaveMeSystem::instance) SaveMeSystem::instance->SetActive(true);
}

// The click only asks; the restart itself waits for OnRestartAnswer.
void DefeatPopUp::OnRestartBtnClick() {
  SFXManager::PlayClickSFX();
  PopupLostProgress::Ask(this, &DefeatPopUp::OnRestartAnswer);
}

void DefeatPopUp::OnRestartAnswer(bool yesIAmSure) {
  // Removed on a no as well. Otherwise a no to restart followed by a yes to home would call this
  // handler with true and restart the floor.
  PopupLostProgress::OnPopupLostDesided.Remove(this, &DefeatPopUp::OnRestartAnswer);
  if (yesIAmSure && GameManager::instance) GameManager::instance->RestartFloor();
}

void DefeatPopUp::OnHomeBtnClick() {
  SFXManager::PlayClickSFX();
  PopupLostProgress::Ask(this, &DefeatPopUp::OnHomeAnswer);
}

void DefeatPopUp::OnHomeAnswer(bool yesIAmSure) {
  PopupLostProgress::OnPopupLostDesided.Remove(this, &DefeatPopUp::OnHomeAnswer);
  if (!yesIAmSure) return;
  // Reached only after a yes, so a no leaves the pause and this popup as they were.
  PauseManager::unpause();
  LoadSceneFromScreen(GameManager::HOME_SCENE_NAME);
}

}  // namespace Brimvault::UI
