// Saving the run from the floor-complete popup: the save cost, and what "save and resume", "resume"
// and the level-complete button store, on the exit test scene.
#include <gtest/gtest.h>

#include "core/bullets/BulletManager.h"
#include "core/exits/ExitRoom.h"
#include "core/flow/GameManager.h"
#include "interface/GameplayCanvas.h"
#include "interface/popups/RunEndPopups.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"
#include "progression/Bank.h"
#include "progression/LevelConfigMan.h"
#include "support/FullGame.h"

using Brimvault::UI::PopupWin;
using TarrowickGD::Bank;

// The listed sums have a share ending in exactly .5 except 0 and 100: 15% of 10 is 1.5 and becomes
// 2, of 30 is 4.5 and becomes 4, of 250 is 37.5 and becomes 38. Plain rounding up would give 5 for
// 30.
TEST(SaveCost, FifteenPerCentRoundsHalvesToEvenAndTheShareStaysWithinTheRunMoney) {
  const int money[] = {0, 10, 30, 70, 100, 110, 150, 230, 250};
  const int cost[] = {0, 2, 4, 10, 15, 16, 22, 34, 38};
  for (std::size_t i = 0; i < std::size(money); ++i) EXPECT_EQ(PopupWin::SaveCost(money[i], 15), cost[i]) << money[i];
  // The result is held between 0 and the money itself: 150% of 80 would be 120 and is cut to 80,
  // and -20% would be -16 and is raised to 0.
  EXPECT_EQ(PopupWin::SaveCost(80, 150), 80) << "at most all of it";
  EXPECT_EQ(PopupWin::SaveCost(80, -20), 0) << "never a gain";
}

namespace {
class SaveRunTest : public FullGameTest {
 protected:
  SaveRunTest() {
    Enter("exit-range");
    Destroy(runtime->Find("Coins"));  // the run money is set below
    Step(1);
    LevelConfigMan::instance->ChooseSetting(LevelSetting::laboratory, false);
    LevelConfigMan::instance->setLevelFloor(1);
    Bank::AddMainCurrencySession(100);
    Brimvault::BulletManager::instance->AddAmmoSession(BulletType::Base, 3, false);
    // The stored values are read before the exit is activated, so the tests measure what the
    // popup's buttons add to them.
    startMoney = Bank::mainCurrency;
    startAmmo = Prefs::GetInt("AMMO_BULLET_BASE");
    // Each closing is recorded, so a test can tell a button that raises the event from one that
    // does not.
    PopupWin::OnClosed.Add(nullptr, [this](PopupWin::ClosePopupWinType type) { closings.push_back(type); });
    auto* exit = FindObjectOfType<ExitRoom>();
    exit->Activate();
    StepSeconds(0.8f);
    popup = &GameplayCanvas::instance->FindScreen<PopupWin>(ScreenType::PopupWin);
  }

  int startMoney = 0, startAmmo = 0;
  std::vector<PopupWin::ClosePopupWinType> closings;
  PopupWin* popup = nullptr;
};
}  // namespace

TEST_F(SaveRunTest, SaveAndResumeKeepsWhatIsLeftAfterTheCostTheAmmunitionAndTheNextFloor) {
  ASSERT_TRUE(popup->gameObject().activeSelf());
  popup->OnSaveAndResumeBtnClick();
  // Of the 100 earned in the run, SaveCost(100, 15) takes 15 and the other 85 go to the bank.
  EXPECT_EQ(Bank::mainCurrency, startMoney + 85);
  EXPECT_EQ(Prefs::GetInt("MAIN_CURRENCY"), startMoney + 85);
  EXPECT_EQ(Bank::mainCurrencySession, 0);
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_BASE"), startAmmo + 3);
  EXPECT_EQ(Prefs::GetInt("FLOOR_NUMB_laboratory"), 2);
  EXPECT_TRUE(closings.empty());
  Step(3);
  EXPECT_EQ(SceneManager::activeSceneName(), GameManager::GAME_SCENE_NAME);
  const auto names = analytics->names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Floor complete"), 1);
}

TEST_F(SaveRunTest, ResumeTellsTheListenersAndChargesAndStoresNothing) {
  popup->OnResumeBtnClick();
  EXPECT_EQ(closings, (std::vector<PopupWin::ClosePopupWinType>{PopupWin::ClosePopupWinType::None}));
  EXPECT_EQ(Bank::mainCurrency, startMoney);
  EXPECT_EQ(Bank::mainCurrencySession, 100);
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_BASE"), startAmmo);
  // The floor in memory has moved on to 2, while the stored one still reads 1; the default of 1
  // also covers a key that was not written.
  EXPECT_EQ(LevelConfigMan::instance->levelFloor, 2);
  EXPECT_EQ(Prefs::GetInt("FLOOR_NUMB_laboratory", 1), 1);
  Step(3);
  EXPECT_EQ(SceneManager::activeSceneName(), GameManager::GAME_SCENE_NAME);
}

TEST_F(SaveRunTest, AfterTheBossTheLevelCompleteButtonSavesForFreeAndCompletesTheLevel) {
  // The popup was opened on floor 1, so this holds only if the click looks at the current floor.
  LevelConfigMan::instance->setLevelFloor(LevelConfigMan::BOSS_FLOOR);
  popup->OnGoHomeBtnClick();
  // The whole 100 arrives, without the 15 that saving costs after an ordinary floor.
  EXPECT_EQ(Bank::mainCurrency, startMoney + 100);
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_BASE"), startAmmo + 3);
  EXPECT_EQ(Prefs::GetInt("BOSS_COMPLETED_laboratory"), 1);
  EXPECT_EQ(closings.size(), 1u);
  Step(3);
  EXPECT_EQ(SceneManager::activeSceneName(), GameManager::HOME_SCENE_NAME);
}
