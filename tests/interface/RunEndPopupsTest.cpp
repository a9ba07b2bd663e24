// The popups that end a floor, on the shipped templates: the floor-complete popup with its run summary
// and its ways on, the defeat with the last-chance offer, the final defeat with its falling figures, and
// the question that guards leaving a run from the defeat and the pause popups.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameTest.h"
#include "core/bullets/BulletManager.h"
#include "core/flow/GameManager.h"
#include "core/flow/PauseManager.h"
#include "core/hero/DeathManager.h"
#include "core/pickups/CollectableAmmoManager.h"
#include "enemies/bosses/MegaBro.h"
#include "interface/GameplayCanvas.h"
#include "interface/popups/RunEndPopups.h"
#include "interface/popups/SystemPopups.h"
#include "platform/analytics/Analytics.h"
#include "platform/animation/AnimationSubsystem.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Prefs.h"
#include "progression/Bank.h"
#include "progression/LevelConfigMan.h"
#include "progression/SaveMeSystem.h"
#include "progression/ShopProductAmmo.h"
#include "services/SFXManager.h"

using namespace Brimvault::UI;
using Brimvault::BulletManager;
using Brimvault::CollectableAmmoManager;
using TarrowickGD::Bank;

namespace {
// Runs the level scene from the shipped templates, but without a floor, so each test states
// through Played or the managers what the run has reached before it opens a popup.
class RunEndPopupsTest : public GameTest {
 protected:
  // Everything the templates need is in place before the scene is entered: the audio and analytics
  // in the initializer list, then the physics settings and world, the animation, and the content
  // that supplies the templates.
  RunEndPopupsTest()
      : mixer(runtime->AddSubsystem<AudioSubsystem>()),
        analytics(*runtime->AddSubsystem<AnalyticsSubsystem>(std::make_unique<RecordingAnalytics>())
                       .serviceAs<RecordingAnalytics>()) {
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
    runtime->AddSubsystem<AnimationSubsystem>();
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*runtime);
    // The level scene without its floor: the long-lived managers, the sounds, the level's screens.
    auto level = [this] {
      Instantiate(*content->Template("managers"));
      Instantiate(*content->Template("audio"));
      Instantiate(*content->Template("localization"));
      GameObject::Create("Game")->AddComponent<GameManager>();
      Instantiate(*content->Template("level-canvas"));
    };
    // The menu and home have no builder: only their names matter, as the place a button leads to.
    // The level builder runs again at each Enter of the game scene, which is how tests get fresh
    // popups.
    Scenes({{"menu", nullptr}, {GameManager::HOME_SCENE_NAME, nullptr}, {GameManager::GAME_SCENE_NAME, level}});
    Enter(GameManager::GAME_SCENE_NAME);
    Step();
    // Comes after the scene is entered, since LevelConfigMan::instance is used. The laboratory is
    // the setting the expected event names and drop kinds refer to.
    LevelConfigMan::instance->ChooseSetting(LevelSetting::laboratory, false);
  }

  static LevelConfigMan& Levels() { return *LevelConfigMan::instance; }
  // The screen is looked up by ScreenType as well as by class, because PopupDefeat is itself a
  // PopupWin and the class alone would not tell the two apart.
  template <class T> static T& Screen(ScreenType type) { return GameplayCanvas::instance->FindScreen<T>(type); }
  static PopupWin& Win() { return Screen<PopupWin>(ScreenType::PopupWin); }
  static PopupDefeat& FinalDefeat() { return Screen<PopupDefeat>(ScreenType::PopupDefeatCompletely); }
  static PopupLostProgress& Question() { return Screen<PopupLostProgress>(ScreenType::PopupLostProgress); }
  // Asks for activity in the whole hierarchy, so an active button inside a hidden popup counts as
  // not shown.
  static bool Shown(const Component& c) { return c.gameObject().activeInHierarchy(); }
  // An unset reference counts as not shown instead of being followed.
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  // An unset text yields a marker that no expected figure equals, so the check fails readably
  // rather than crashing.
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }

  /// The floor was played: the level stands at `floor` (the boss floor: BOSS_FLOOR).
  static void Played(int floor, bool grind = false) {
    // Set on every call, so an endless case does not carry over into the next story case, and set
    // before the current level is asked for.
    LevelConfigMan::grindMode = grind;
    Brimvault::GameLevel& level = Levels().GetGameLevelCurrent();
    if (grind) {
      // An endless floor keeps its own counter, fixed at 2 here, and leaves the story floor alone;
      // `floor` then reaches only levelFloor below.
      level.infinityFloorNumber = 2;
    } else {
      level.currentFloor = floor;
    }
    Levels().levelFloor = floor;
  }
  // Looks only at voices still playing, so ask right after the sound should have started. A clip
  // that plays as anything but a one-shot does not count.
  bool Sounded(const SFXManager::Clip& clip) const {
    for (const auto& v : mixer.activeVoices()) {
      if (v.oneShot && v.clip == clip) return true;
    }
    return false;
  }
  // The names in the order they were recorded, since the start or the last clear of
  // analytics.events.
  std::vector<std::string> Events() const { return analytics.names(); }
  /// Steps until the loader has changed the scene.
  std::string SceneAfterLoading() {
    // The count is fixed, 30 frames or 0.6 s, rather than a wait for a new scene, because some
    // ways on load the game scene again and its name never changes.
    for (int i = 0; i < 30; ++i) Step();
    return SceneManager::activeSceneName();
  }

  // Both references point at objects the runtime holds, so they are usable only as long as the
  // runtime lives.
  AudioSubsystem& mixer;
  RecordingAnalytics& analytics;
  // Optional because it can be built only in the constructor's body, once the subsystems exist.
  std::optional<ContentLoader> content;
};

/// The stored stock of electric bullets.
int StoredElectric() { return Prefs::GetInt("AMMO_BULLET_ELECTRIC", 0); }
/// How a figure shown frame by frame fell: where it jumped up, where it settled, and whether it only fell
/// in between.
struct Fall {
  // Positions in the recorded frames; -1 means that the figure never jumped, or never moved after
  // its jump.
  int startFrame = -1, endFrame = -1;
  int from = 0, to = 0;
  bool steady = true;
};
// The first value that differs from the opening one is taken as the jump, and each later change
// has to go down. For 20, 20, 40, 30, 20, 20 the start is frame 2, from is 40, the end is frame 4,
// to is 20 and steady holds. The list must not be empty, because the last element is read.
Fall FallOf(const std::vector<int>& seen) {
  Fall f;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    if (f.startFrame < 0 && seen[i] != seen[0]) {
      f.startFrame = static_cast<int>(i);
      f.from = seen[i];
    } else if (f.startFrame >= 0 && seen[i] != seen[i - 1]) {
      // One rise is enough to clear the flag for good. A figure that climbed to its top in several
      // steps would therefore fail as well.
      f.steady = f.steady && seen[i] < seen[i - 1];
      f.endFrame = static_cast<int>(i);
    }
  }
  f.to = seen.back();
  return f;
}
int Floors() { return LevelConfigMan::instance->GetCurrentLevelFloorsCount(); }
}  // namespace

TEST_F(RunEndPopupsTest, TheFloorCompletePopupFitsTheFloorJustPlayed) {
  struct Case {
    const char* name;
    int floor;
    bool grind;
    std::string floorText;  // empty: hidden
    bool bossNext, floorButtons;
    std::vector<std::string> events;
  };
  const int n = Floors();
  // With a single floor, the first would also be the last before the boss, and the first two cases
  // would contradict each other.
  ASSERT_GE(n, 2);
  const Case cases[] = {
      {"a story floor", 1, false, "Floor 1/" + std::to_string(n), false, true, {"Level complete (laboratory)"}},
      {"the last before the boss", n, false, "Floor " + std::to_string(n) + "/" + std::to_string(n), true, true,
       {"Level complete (laboratory)"}},
      {"the boss floor", LevelConfigMan::BOSS_FLOOR, false, "", false, false, {"Boss complete"}},
      {"an endless floor", 2, true, "", false, true, {}},
  };
  Bank::mainCurrencySession = 37;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();  // each milestone goes out once per install
    // Cleared before the popup is shown, so the list holds what this one showing reports.
    analytics.events.clear();
    Played(c.floor, c.grind);
    GameplayCanvas::instance->ShowPopupWin();
    PopupWin& win = Win();
    EXPECT_TRUE(Shown(win));
    // The number is hidden on the boss floor and on endless floors; where it is hidden its text is
    // not checked.
    EXPECT_EQ(Shown(win.textFloorNumber->gameObject()), !c.floorText.empty());
    if (!c.floorText.empty()) {
      EXPECT_EQ(win.textFloorNumber->text, c.floorText);
    }
    EXPECT_EQ(Shown(win.nextBossMarker->marker), c.bossNext);
    EXPECT_EQ(TextOf(win.moneyValue), "37");
    // The two sets of buttons exclude each other: the ordinary ways on for story and endless
    // floors, the single level-complete button after the boss.
    for (const Ref<GameObject>& b : win.floorsCompleteBtns) EXPECT_EQ(Shown(b), c.floorButtons) << b->name;
    EXPECT_EQ(Shown(win.levelCompleteBtn), !c.floorButtons);
    EXPECT_EQ(TextOf(win.saveResumePanel->priceInfo.textTitle), "Save and go on");
    EXPECT_EQ(TextOf(win.saveHomePanel->priceInfo.textPrice), "-15%");
    EXPECT_EQ(Events(), c.events);
    for (const AnalyticsEvent& e : analytics.events) EXPECT_TRUE(e.parameter) << "the setting or the floor";
    win.Hide();
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(RunEndPopupsTest, OneItemPerDropKindWithALineBetweenTwoAndASecondShowMakesNoMore) {
  // Three kinds in this setting's drop list.
  auto& chances = CollectableAmmoManager::instance->propertiesTemplate->settingsProperties[0].bulletChances;
  // A copy of the first entry with another kind gives a valid third entry without spelling out its
  // other fields.
  chances.push_back(chances.front());
  chances.back().bulletType = BulletType::Fraction;
  // The list was changed behind the manager's back, so the setting is applied again before the
  // kinds are read.
  CollectableAmmoManager::instance->UpdateSetting(LevelSetting::laboratory);
  const std::vector<BulletType> kinds = CollectableAmmoManager::instance->GetCurrentSettingBulletTypes();
  ASSERT_EQ(kinds.size(), 3u);
  // The first and third kinds get different counts and the second gets none, yet it must still
  // have its item: there is one per kind in the list, not per kind picked up.
  BulletManager::instance->AddAmmoSession(kinds[0], 3, false);
  BulletManager::instance->AddAmmoSession(kinds[2], 1, false);

  // The final defeat is driven through the same base class, so both popups must build their items
  // alike.
  for (PopupWin* popup : {static_cast<PopupWin*>(&Win()), static_cast<PopupWin*>(&FinalDefeat())}) {
    SCOPED_TRACE(popup->gameObject().name);
    popup->Show();
    popup->Show();
    Step();  // what the second Show replaced is gone
    const Transform& box = *popup->gizmoContainer;
    // Three items and the two lines between them. A second Show that only added to the box would
    // leave more.
    ASSERT_EQ(box.childCount(), 5);
    for (int i = 0; i < 5; ++i) {
      const GameObject& child = box.GetChild(i)->gameObject();
      const PopupWin_ItemGizmo* item = child.GetComponent<PopupWin_ItemGizmo>();
      ASSERT_EQ(item != nullptr, i % 2 == 0) << "items with separators between them, at " << i;
      if (!item) continue;
      // Items sit at the even places, so 0, 2 and 4 stand for kinds 0, 1 and 2.
      const BulletType kind = kinds[static_cast<std::size_t>(i / 2)];
      EXPECT_EQ(item->currentBulletType, kind);
      EXPECT_EQ(item->textValue->text, std::to_string(BulletManager::instance->GetAmmoSessionCount(kind)));
      ASSERT_TRUE(item->imgIcon->sprite);
      EXPECT_EQ(item->imgIcon->sprite, PopupWin_ItemGizmo::IconOf(kind)) << "the icon of the kind's pack";
    }
    popup->Hide();
  }
  EXPECT_NE(PopupWin_ItemGizmo::IconOf(BulletType::Base), PopupWin_ItemGizmo::IconOf(BulletType::Electric));
  EXPECT_EQ(PopupWin_ItemGizmo::IconOf(BulletType::Grenade), nullptr) << "no pack of that kind";
}

TEST_F(RunEndPopupsTest, SavingCostsAShareOfTheRunMoneyWithHalvesToEven) {
  // At 15 % the sums 10, 30, 70, 110, 150, 230 and 250 give exact halves: 1.5 becomes 2, 4.5
  // becomes 4, 10.5 becomes 10 and 37.5 becomes 38. Rounding halves always up would fail at 30,
  // cutting them off would fail at 10.
  const std::pair<int, int> costs[] = {{0, 0},    {10, 2},   {30, 4},   {70, 10},  {100, 15},
                                       {110, 16}, {150, 22}, {230, 34}, {250, 38}};
  for (auto [money, cost] : costs) EXPECT_EQ(PopupWin::SaveCost(money, 15), cost) << money;
  // The share is held to 0..100 %, so a save never costs more than the run has.
  EXPECT_EQ(PopupWin::SaveCost(40, 250), 40);
  EXPECT_EQ(PopupWin::SaveCost(40, -10), 0);
}

TEST_F(RunEndPopupsTest, EachWayOnKeepsWhatItSaysAndGoesWhereItSays) {
  struct Case {
    const char* name;
    // The button as a pointer to member, so one loop body can press four different ones.
    void (PopupWin::*button)();
    int floor;
    int permanentAfter;  // from 500
    int ammoStoredAfter;
    bool closedNotice;
    int storedFloor;  // 0: none stored
    bool bossStored;
    std::string scene;
    std::vector<std::string> events;
  };
  // Each run starts with 500 stored and 100 earned. Saving costs 15, so 500 + 85 = 585; after the
  // boss it is free and gives 600. Plain going on stores neither money nor ammunition. Leaving
  // floor 2 with a save stores floor 3, the one to play next, and beating the boss stores one past
  // the last floor.
  const Case cases[] = {
      {"go on", &PopupWin::OnResumeBtnClick, 2, 500, 0, true, 0, false, "game", {"Floor complete"}},
      {"save and go on", &PopupWin::OnSaveAndResumeBtnClick, 2, 585, 4, false, 3, false, "game", {"Floor complete"}},
      {"save and go home", &PopupWin::OnSaveAndGoHomeBtnClick, 2, 585, 4, false, 3, false, "04 HOME",
       {"Floor complete", "Save and go home click"}},
      {"level complete (free)", &PopupWin::OnGoHomeBtnClick, LevelConfigMan::BOSS_FLOOR, 600, 4, true,
       Floors() + 1, true, "04 HOME", {"Floor complete", "Save and go home click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have ended at home or closed its popup, so each begins in a newly
    // entered level.
    Enter(GameManager::GAME_SCENE_NAME);
    Prefs::DeleteAll();
    // Without this the bank would keep the total of the case before, and EnsureLoaded would not
    // read the 500 just written.
    Bank::isLoaded = false;
    Prefs::SetInt(Bank::PREF_KEY_MAIN_CURRENCY, 500);
    Bank::EnsureLoaded();
    Bank::mainCurrencySession = 100;
    BulletManager::instance->AddAmmoSession(BulletType::Electric, 4, false);
    // The stock is compared as a difference, so what was in store beforehand does not matter.
    const int storedBefore = StoredElectric();
    Played(c.floor);
    const std::string floorKey = Levels().GetGameLevelCurrent().floorPrefKey();
    int closed = 0;
    // The handler holds a reference to this pass's `closed`, so it must be cleared before the pass
    // ends. Only the two ways without a separate save, "go on" and "level complete", are expected
    // to raise the notice, once each.
    PopupWin::OnClosed.Add(nullptr, [&](PopupWin::ClosePopupWinType t) {
      EXPECT_EQ(t, PopupWin::ClosePopupWinType::None);
      ++closed;
    });
    GameplayCanvas::instance->ShowPopupWin();
    // Showing the popup reports its own milestone; clearing here leaves only what the button
    // reports.
    analytics.events.clear();
    (Win().*c.button)();
    EXPECT_FALSE(Shown(Win()));
    EXPECT_EQ(closed, c.closedNotice ? 1 : 0);
    EXPECT_EQ(Bank::mainCurrency, c.permanentAfter);
    // The stored value is checked along with the one in memory, before the scene changes, so the
    // button itself has to write it.
    EXPECT_EQ(Prefs::GetInt(Bank::PREF_KEY_MAIN_CURRENCY, -1), c.permanentAfter);
    EXPECT_EQ(StoredElectric() - storedBefore, c.ammoStoredAfter);
    EXPECT_EQ(Prefs::GetInt(floorKey, 0), c.storedFloor);
    EXPECT_EQ(Levels().GetGameLevelCurrent().bossCompleted(), c.bossStored);
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(SceneAfterLoading(), c.scene);
    PopupWin::OnClosed.Clear();
    // After "go on" the four rounds still belong to the run. They go into store here, before the
    // next case notes its starting stock, or they would be added to that case's own four.
    BulletManager::instance->SaveSession();
  }
}

TEST_F(RunEndPopupsTest, TheDefeatOffersTheLastChanceOnlyWhenItCanBeHad) {
  struct Case {
    const char* name;
    bool chanceUsed, megaBro;
    bool offered;
  };
  for (const Case& c : {Case{"first death", false, false, true}, Case{"a MegaBro lives", false, true, false},
                        Case{"the chance is spent", true, false, false}}) {
    SCOPED_TRACE(c.name);
    Enter(GameManager::GAME_SCENE_NAME);
    SaveMeSystem::alreadyUsed = c.chanceUsed;
    // The MegaBro lives in this scene only, and the next Enter starts without it.
    if (c.megaBro) GameObject::Create("MegaBro")->AddComponent<Brimvault::Enemies::MegaBro>();
    DefeatPopUp::inst->Show();
    EXPECT_TRUE(Shown(*DefeatPopUp::inst));
    EXPECT_EQ(Shown(DefeatPopUp::inst->lastChanceBtn->gameObject()), c.offered);
    // Asked before any frame is stepped, while a sound started by Show is still among the active
    // voices.
    EXPECT_EQ(Sounded(SFXManager::instance->gameOverSFX), !c.offered) << "the game-over sound when nothing is offered";
    // Gives the game-over sound 2.4 s to run out, so it is not taken for the next case's.
    Step(120);
  }
  SaveMeSystem::alreadyUsed = false;
  Enter(GameManager::GAME_SCENE_NAME);
  DefeatPopUp::inst->Show();
  // Time is stopped by hand, so the 1 checked below has to come from the button.
  Time::SetTimeScale(0);
  DefeatPopUp::inst->lastChanceBtnClick();
  EXPECT_FALSE(Shown(*DefeatPopUp::inst));
  EXPECT_EQ(Time::timeScale(), 1);
  // The events were not cleared in this test, so showing the popup four times must have reported
  // nothing; the click is the only entry.
  EXPECT_EQ(Events(), std::vector<std::string>{"Second Chanse click"});
}

TEST_F(RunEndPopupsTest, LeavingARunAsksFirstAndANoLeavesEverythingAsItWas) {
  auto& question = PopupLostProgress::OnPopupLostDesided;
  DefeatPopUp& defeat = *DefeatPopUp::inst;
  defeat.Show();
  // Asked twice because a handler left over from the first No would make the count 2 on the second
  // round, and one Yes would then be answered twice.
  for (int ask = 0; ask < 2; ++ask) {
    defeat.OnRestartBtnClick();
    EXPECT_TRUE(Shown(Question()));
    EXPECT_EQ(question.count(), 1u) << "one asker per question";
    Question().OnNoBtnClick();
    EXPECT_FALSE(Shown(Question()));
    EXPECT_TRUE(Shown(defeat)) << "the defeat stays under the closed question";
    EXPECT_EQ(question.count(), 0u);
  }
  defeat.OnRestartBtnClick();
  Question().OnYesBtnClick();
  EXPECT_EQ(question.count(), 0u);
  StepSeconds(0.6f);
  // Goes through inst again and not through `defeat`, since the restart builds the level anew and
  // the old reference may no longer name a living popup.
  EXPECT_FALSE(Shown(*DefeatPopUp::inst)) << "the floor starts again";

  PausePopUp& pause = *PausePopUp::inst;
  // The game is paused for real first, so the check after the No can show that the question did
  // not end the pause.
  PauseManager::pause();
  pause.Show();
  pause.OnGoHomeBtnClick();
  Question().OnNoBtnClick();
  EXPECT_TRUE(Shown(pause));
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_EQ(question.count(), 0u);
}

TEST_F(RunEndPopupsTest, LeavingForHomeUnsavedKeepsNothingOfTheRun) {
  for (bool fromPause : {false, true}) {
    SCOPED_TRACE(fromPause ? "from the pause" : "from the defeat");
    Enter(GameManager::GAME_SCENE_NAME);
    Prefs::SetInt(Bank::PREF_KEY_MAIN_CURRENCY, 500);
    // Makes the bank read the 500 again instead of keeping what it already holds.
    Bank::isLoaded = false;
    Bank::EnsureLoaded();
    Bank::mainCurrencySession = 80;
    BulletManager::instance->AddAmmoSession(BulletType::Electric, 3, false);
    const int stored = StoredElectric();
    if (fromPause) {
      PauseManager::pause();
      PausePopUp::inst->Show();
      PausePopUp::inst->OnGoHomeBtnClick();
    } else {
      DefeatPopUp::inst->Show();
      DefeatPopUp::inst->OnHomeBtnClick();
    }
    // Both popups ask through the same question screen, so one answer serves either way in.
    Question().OnYesBtnClick();
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_EQ(SceneAfterLoading(), "04 HOME");
    EXPECT_EQ(Bank::mainCurrency, 500);
    EXPECT_EQ(Bank::mainCurrencySession, 0) << "the home counter shows only what the player has";
    EXPECT_EQ(StoredElectric(), stored);
    // The recorder is not cleared between the two passes, so neither of them may report anything.
    EXPECT_TRUE(Events().empty());
  }
}

TEST_F(RunEndPopupsTest, TheFinalDefeatLetsTheFiguresFallAndKeepsWhatTheDeathLeft) {
  Prefs::SetInt(Bank::PREF_KEY_MAIN_CURRENCY, 500);
  Bank::isLoaded = false;
  Bank::EnsureLoaded();
  Bank::mainCurrencySession = 40;
  BulletManager::instance->AddAmmoSession(BulletType::Electric, 6, false);
  // Set before the death, because it decides both what the death takes and that the final defeat
  // opens rather than the offer.
  SaveMeSystem::alreadyUsed = true;  // this death ends the run
  DeathManager* death = GameObject::Create("Hero")->AddComponent<DeathManager>();
  death->Death();
  EXPECT_EQ(Bank::mainCurrencySession, 20) << "the death takes half";
  EXPECT_EQ(BulletManager::instance->GetAmmoSessionCount(BulletType::Electric), 3) << "after a used chance, also half the ammunition";
  // 51 frames: the popup comes a second after the death, and the checks look at its first moments,
  // when the figures already show what is left.
  StepSeconds(1.02f);
  PopupDefeat& popup = FinalDefeat();
  ASSERT_TRUE(Shown(popup));
  EXPECT_EQ(popup.moneyValue->text, "20");
  // Child 1 is the separator, so child 2 is the item of the second kind, electric.
  const Ref<Text> ammo = popup.gizmoContainer->GetChild(2)->GetComponent<PopupWin_ItemGizmo>()->textValue;
  EXPECT_EQ(ammo->text, "3");
  // Frame by frame, what the two figures show.
  std::vector<int> moneySeen, ammoSeen;
  // 150 frames are 3 s, enough for the one-second wait, the 0.6 s by which electric lags and its
  // fall of a second, with some frames at rest to show the final value.
  for (int i = 0; i < 150; ++i) {
    Step();
    moneySeen.push_back(std::stoi(popup.moneyValue->text));
    ammoSeen.push_back(std::stoi(ammo->text));
  }
  const Fall money = FallOf(moneySeen), electric = FallOf(ammoSeen);
  EXPECT_EQ(money.from, 40) << "from what the player had";
  EXPECT_NEAR(money.startFrame, 50, 2) << "a second after the popup shows";
  EXPECT_NEAR(money.endFrame - money.startFrame, 50, 2) << "over a second";
  EXPECT_EQ(money.to, 20) << "to what is left";
  EXPECT_TRUE(money.steady);
  EXPECT_EQ(electric.from, 6);
  EXPECT_EQ(electric.to, 3);
  // Electric is the second item, so it starts two delays after the money: 2 * 0.3 s = 0.6 s, or 30
  // frames.
  EXPECT_NEAR(electric.startFrame - money.startFrame, 30, 1) << "each item 0.3 s after the one before; electric is second";
  EXPECT_TRUE(electric.steady);

  const int stored = StoredElectric();
  // The fallback -7 is no floor number, so a floor stored by mistake would differ from it even if
  // it were 0.
  const int storedFloor = Prefs::GetInt(Levels().GetGameLevelCurrent().floorPrefKey(), -7);
  analytics.events.clear();
  popup.OnGoHomeBtnClick();
  // The 20 left by the death are added in full, with no share taken for saving.
  EXPECT_EQ(Bank::mainCurrency, 520);
  EXPECT_EQ(StoredElectric(), stored + 3);
  EXPECT_EQ(Prefs::GetInt(Levels().GetGameLevelCurrent().floorPrefKey(), -7), storedFloor);
  EXPECT_TRUE(Events().empty()) << "a lost floor is not a passed one";
  EXPECT_EQ(SceneAfterLoading(), "04 HOME");
}
