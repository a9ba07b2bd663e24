/*
 * Fills the floor-complete popup from the state of the run and turns each button into a fixed
 * sequence of money, ammunition, level and scene calls. Show writes the summary, picks the set of
 * buttons and prices the save buttons. A click may then charge the commission, save, complete the
 * floor or level and load a scene. The session money in Bank is shared by these steps, and the
 * charge has to come before the conversion, because it is taken from the session money that the
 * conversion makes permanent.
 */
#include "interface/popups/PopupWin.h"

#include <algorithm>
#include <string>

#include "core/bullets/BulletManager.h"
#include "core/flow/GameManager.h"
#include "core/pickups/CollectableAmmoManager.h"
#include "interface/SceneChange.h"
#include "interface/popups/PopupWinParts.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticResets.h"
#include "platform/math/Mathf.h"
#include "progression/Bank.h"
#include "progression/LevelConfigMan.h"
#include "services/BrimvaultAnalitycs.h"
#include "services/SFXManager.h"
#include "services/localization/LocalizationDictionary.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(PopupWin, "PopupWin");

// The event belongs to the class and not to one popup, so its subscribers are dropped here.
RESET_STATICS(PopupWin) { PopupWin::OnClosed.Clear(); }

namespace {
using TarrowickGD::Bank;
using TarrowickGD::BrimvaultAnalitycs;

// Null while analytics is not initialized; callers test the pointer and skip their report.
BrimvaultAnalitycs* AnalyticsFacade() {
  return BrimvaultAnalitycs::isInitialized ? BrimvaultAnalitycs::instance.Get() : nullptr;
}
}  // namespace

void PopupWin::Describe(Fields<PopupWin>& f) {
  f.Inherit<UIScreenAdapter>();
  f("nextBossMarker", &PopupWin::nextBossMarker);
  f("itemPref", &PopupWin::itemPref);
  f("horizontalSeperator", &PopupWin::horizontalSeperator);
  f("gizmoContainer", &PopupWin::gizmoContainer);
  f("textFloorNumber", &PopupWin::textFloorNumber);
  f("moneyValue", &PopupWin::moneyValue);
  f("floorsCompleteBtns", &PopupWin::floorsCompleteBtns);
  f("levelCompleteBtn", &PopupWin::levelCompleteBtn);
  f("saveHomePanel", &PopupWin::saveHomePanel);
  f("saveResumePanel", &PopupWin::saveResumePanel);
  f("saveCommission", &PopupWin::saveCommission);
  f.Bind("OnGoHomeBtnClick", &PopupWin::OnGoHomeBtnClick);
  f.Bind("OnResumeBtnClick", &PopupWin::OnResumeBtnClick);
  f.Bind("OnSaveAndResumeBtnClick", &PopupWin::OnSaveAndResumeBtnClick);
  f.Bind("OnSaveAndGoHomeBtnClick", &PopupWin::OnSaveAndGoHomeBtnClick);
}

// 25 per cent of 10 is 2.5 and costs 2, while 25 per cent of 14 is 3.5 and costs 4. A commission
// of 120 counts as 100 and takes the whole sum.
int PopupWin::SaveCost(int runMoney, int commission) {
  const float share = static_cast<float>(std::clamp(commission, 0, 100)) / 100.0f;
  return Mathf::RoundToInt(share * static_cast<float>(runMoney));
}

// Held to the same range as in SaveCost, so the percentage on the buttons is the one charged.
int PopupWin::commission() const { return std::clamp(saveCommission, 0, 100); }

// ---- what the popup shows ----

void PopupWin::ShowRunSummary() {
  LevelConfigMan* levels = LevelConfigMan::instance.Get();
  if (Text* floor = textFloorNumber.Get()) {
    // Without a level manager there is no floor to name; the boss room and grind mode hide the
    // number as well. Otherwise floor 3 of 10 ends in "3/10".
    const bool hidden = !levels || levels->isBossRoom() || LevelConfigMan::grindMode;
    floor->gameObject().SetActive(!hidden);
    if (!hidden) {
      floor->text = LocalizationDictionary::GetWords("ID_FLOOR") + " " + std::to_string(levels->levelFloor) + "/" +
                    std::to_string(levels->GetCurrentLevelFloorsCount());
    }
  }
  if (moneyValue) moneyValue->text = std::to_string(Bank::mainCurrencySession);
  ShowItems();
}

void PopupWin::ShowItems() {
  // The popup is shown once a floor; should it be shown again, its items are made anew, not added.
  for (const Ref<GameObject>& old : shownItems_) {
    // Switched off as well as destroyed, so an old item is out of sight even if its destruction
    // takes effect later.
    if (old) {
      old->SetActive(false);
      Destroy(old);
    }
  }
  shownItems_.clear();
  // Comes after the clearing, so a missing template or manager leaves an empty list and not a
  // stale one.
  if (!itemPref || !gizmoContainer || !CollectableAmmoManager::instance) return;
  const std::vector<BulletType> kinds = CollectableAmmoManager::instance->GetCurrentSettingBulletTypes();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    PopupWin_ItemGizmo* item = Instantiate(*itemPref, gizmoContainer.Get());
    item->Setup(kinds[i]);
    shownItems_.emplace_back(&item->gameObject());
    // Separators go only between items: three kinds give three items and two separators. All five
    // are kept in shownItems_, so the next call removes the separators too.
    if (i + 1 < kinds.size() && horizontalSeperator) {
      shownItems_.emplace_back(Instantiate(*horizontalSeperator, gizmoContainer.Get()));
    }
  }
}

void PopupWin::Show() {
  ShowDefault();
  const LevelConfigMan* levels = LevelConfigMan::instance.Get();
  if (nextBossMarker) {
    if (levels && levels->isRoomBeforeBoss()) {
      nextBossMarker->Activate();
    } else {
      nextBossMarker->Deactivate();
    }
  }
  ShowRunSummary();
  const bool bossFloor = levels && levels->isBossRoom();
  // A boss room in grind mode keeps the ordinary floor buttons; the level-complete button replaces
  // them only outside grind mode.
  const bool afterBoss = bossFloor && !LevelConfigMan::grindMode;
  for (const Ref<GameObject>& b : floorsCompleteBtns) {
    if (GameObject* go = b.Get()) go->SetActive(!afterBoss);
  }
  if (GameObject* go = levelCompleteBtn.Get()) go->SetActive(afterBoss);
  // The tag names the percentage and not the coins: a commission of 15 reads "-15%". The null icon
  // leaves the image of the panel as it is.
  const std::string price = "-" + std::to_string(commission()) + "%";
  if (saveHomePanel) saveHomePanel->SetPrice(LocalizationDictionary::GetWords("ID_SAVE_HOME"), price, nullptr);
  if (saveResumePanel) saveResumePanel->SetPrice(LocalizationDictionary::GetWords("ID_SAVE_RESUME"), price, nullptr);
  // Reported when the popup is shown and not on a click, so another Show would report again.
  if (BrimvaultAnalitycs* analytics = AnalyticsFacade(); analytics && levels && !LevelConfigMan::grindMode) {
    if (bossFloor) {
      analytics->RegisterBossComplete(levels->GetCurrentSetting());
    } else {
      analytics->RegisterLevelComplete(levels->GetCurrentSetting(), levels->levelFloor);
    }
  }
}

// ---- the ways on ----

void PopupWin::ChargeSaveCost() const {
  // With 200 coins and 15 per cent the cost is 30. If the bank finds the money short, nothing is
  // charged and the callers still go on to save.
  const int cost = SaveCost(Bank::mainCurrencySession, commission());
  if (Bank::IsEnoughMainCurrencySession(cost)) Bank::SpendMainCurrencySession(cost);
}

// The ammunition needs a live BulletManager; the money is converted with or without one.
void PopupWin::SaveEverything() {
  if (BulletManager::instance) BulletManager::instance->SaveSession();
  Bank::ConvertSessionCurrencyToPermanent();
}

void PopupWin::NextFloor(bool save) {
  if (BrimvaultAnalitycs* analytics = AnalyticsFacade()) analytics->FloorPassed();
  if (LevelConfigMan* levels = LevelConfigMan::instance.Get()) {
    levels->CompleteFloor(save);
    GameLevel& level = levels->GetGameLevelCurrent();
    // Once the endless floors are completed they start over. The reset comes first, so that
    // setLevelFloor takes the counter as it stands afterwards.
    if (LevelConfigMan::grindMode && level.isInfinityFloorsCompleted()) {
      level.ResetInfinityFloors();
      levels->setLevelFloor(level.infinityFloorNumber);
    }
  }
  LoadSceneFromScreen(GameManager::GAME_SCENE_NAME);
  SFXManager::PlayContinueGameSFX();
}

// A false floorPassed leaves out only the analytics count; the scene load and the counter reset
// happen either way.
void PopupWin::GoHome(bool floorPassed) {
  if (BrimvaultAnalitycs* analytics = AnalyticsFacade(); analytics && floorPassed) analytics->FloorPassed();
  LoadSceneFromScreen(GameManager::HOME_SCENE_NAME);
  if (LevelConfigMan* levels = LevelConfigMan::instance.Get()) levels->GetGameLevelCurrent().ResetInfinityFloors();
  SFXManager::PlayContinueGameSFX();
}

// Money and ammunition stay session values: nothing is charged or converted, and CompleteFloor is
// told false.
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
  // Called directly, because GoHome does not complete the floor as NextFloor does.
  if (LevelConfigMan::instance) LevelConfigMan::instance->CompleteFloor(true);
  GoHome(true);
  Hide();
  if (BrimvaultAnalitycs* analytics = AnalyticsFacade()) analytics->RegisterSaveAndGoHomeBtnClick();
}

// Takes no commission, so the full run money is kept, and completes the level where the other
// buttons complete a floor.
void PopupWin::OnGoHomeBtnClick() {
  SaveEverything();
  if (LevelConfigMan::instance) LevelConfigMan::instance->CompleteLevel();
  OnClosed.Raise(ClosePopupWinType::None);
  Hide();
  GoHome(true);
  if (BrimvaultAnalitycs* analytics = AnalyticsFacade()) analytics->RegisterSaveAndGoHomeBtnClick();
}

}  // namespace Brimvault::UI
