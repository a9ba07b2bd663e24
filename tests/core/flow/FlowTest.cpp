// Scene flow, pause, preferences and the first-play grant.
#include <gtest/gtest.h>

#include "core/bullets/Bullet.h"
#include "core/bullets/BulletManager.h"
#include "core/flow/GameManager.h"
#include "core/hero/Control.h"
#include "core/GameTest.h"
#include "core/exits/Sucker.h"
#include "core/flow/Loader.h"
#include "core/flow/LoadingScreen.h"
#include "core/flow/PauseManager.h"
#include "dungeon/LevelGenerator.h"
#include "dungeon/MainRoom.h"
#include "dungeon/Room.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Prefs.h"
#include "progression/Bank.h"
#include "progression/MonetizationDontDestroy.h"
#include "progression/SaveMeSystem.h"
#include "progression/ShopBase.h"
#include "progression/SkinManager_Weapon.h"

using TarrowickGD::Bank;

TEST_F(GameTest, LoaderStoresTheDefaultOfAMissingKeyAndThenReadsTheStore) {
  EXPECT_TRUE(Loader::LoadBool("X", true));
  // The -1 would come back only if the key were missing, so reading 1 shows that LoadBool itself
  // wrote its default to the store.
  EXPECT_EQ(Prefs::GetInt("X", -1), 1);
  EXPECT_TRUE(Loader::LoadBool("X", false));  // stored now: the new default is not used

  // Each pair asks twice with different defaults. Getting the first default back the second time,
  // 7 and not 9, shows that the first call stored it.
  EXPECT_EQ(Loader::LoadInteger("I", 7), 7);
  EXPECT_EQ(Loader::LoadInteger("I", 9), 7);
  EXPECT_FLOAT_EQ(Loader::LoadFloat("F", 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Loader::LoadFloat("F", 2.0f), 0.5f);
  EXPECT_EQ(Loader::LoadString("S", "Static"), "Static");
  EXPECT_EQ(Loader::LoadString("S", "Dynamic"), "Static");

  Prefs::SetInt("B", 5);  // any value but 0 reads true
  EXPECT_TRUE(Loader::LoadBool("B", false));
  Loader::SetBool("B", false);
  EXPECT_EQ(Prefs::GetInt("B", -1), 0);
}

namespace {
/// The first scene's loader: a kept root with its overlay, hidden.
Toggles* MakeLoader() {
  GameObject* root = GameObject::Create("Loader");
  GameObject* overlay = GameObject::Create("Overlay", &root->transform());
  // Switched off before Toggles is added, so its counts start from a hidden overlay. The tests
  // below rely on this when they expect one enable and one disable for a whole load.
  overlay->SetActive(false);
  auto* toggles = overlay->AddComponent<Toggles>();
  root->AddComponent<LoadingScreen>()->baseObject = overlay;
  return toggles;
}
}  // namespace

TEST_F(GameTest, TwoLoadsInOneFrameLoadTheFirstSceneOnceAndHideTheOverlayOnce) {
  Toggles* overlay = nullptr;
  int loads = 0;
  // Both scene builders raise the same counter, so a count of 1 with "b" active means the request
  // for "c" was dropped, not queued behind the first.
  Scenes({{"start", [&] { overlay = MakeLoader(); }}, {"b", [&] { ++loads; }}, {"c", [&] { ++loads; }}});
  Enter("start");
  ASSERT_TRUE(LoadingScreen::instance);

  LoadingScreen::instance->LoadScene("b");
  // The loader must report itself busy as soon as LoadScene returns, before any frame has run,
  // because the second request arrives in the same frame.
  EXPECT_TRUE(LoadingScreen::instance->isLoading());
  LoadingScreen::instance->LoadScene("c");
  Step(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "b");
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(LoadingScreen::instance->isLoading());
  EXPECT_EQ(overlay->enabled, 1);
  EXPECT_EQ(overlay->disabled, 1);

  // Once the overlay is down the next request is taken.
  LoadingScreen::instance->LoadScene("c");
  // One frame is enough for the whole load: the scene is switched and the overlay has gone down a
  // second time.
  Step(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "c");
  EXPECT_EQ(overlay->disabled, 2);
}

TEST_F(GameTest, ASecondLoaderRemovesItsObjectAndTheFirstOutlivesScenes) {
  Scenes({{"start", [] { MakeLoader(); }}, {"b", [] { MakeLoader(); }}});
  Enter("start");
  // The address is kept to compare identity later. Scene "b" builds a loader of its own, and a
  // check for a non-null instance could not tell the two apart.
  LoadingScreen* first = LoadingScreen::instance.Get();
  LoadingScreen::instance->LoadScene("b");
  Step(2);
  EXPECT_EQ(LoadingScreen::instance.Get(), first);
  EXPECT_EQ(FindObjectsOfType<LoadingScreen>(true).size(), 1u);
}

TEST_F(GameTest, PauseSetsTheTimeScaleToZeroAndUnpauseAlwaysToOne) {
  GameObject::Create("Game")->AddComponent<GameManager>();
  Step(1);
  PauseManager::pause();
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The scale is changed during the pause to show that unpause restores nothing it remembered: it
  // writes 1 whatever the value was, so 0.5 becomes 1.
  Time::SetTimeScale(0.5f);
  PauseManager::unpause();
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

namespace {
/// The persistent monetization root with a bank and a catalogue holding the Crone weapon skin.
void MakeMonetization(bool withCatalogue) {
  GameObject* root = GameObject::Create("Monetization");
  root->AddComponent<TarrowickGD::MonetizationDontDestroy>();
  root->AddComponent<Bank>();
  // Without the catalogue the root still has its bank, so a first-play grant can pay the money but
  // finds no weapon to unlock.
  if (!withCatalogue) return;
  auto crone = std::make_shared<Brimvault::Shop::ShopProduct_Weapons>();
  crone->category = TarrowickGD::ProductCategory::Weapon;
  crone->skinType = WeaponSkinType::Crone;
  crone->prefsKeyCode = "WEAPON_CRONE";
  // Copied from the Crone product, so the category is the same and the two differ only in skin
  // type and store key.
  auto other = std::make_shared<Brimvault::Shop::ShopProduct_Weapons>(*crone);
  other->skinType = WeaponSkinType::Bazooka;
  other->prefsKeyCode = "WEAPON_BAZOOKA";
  auto* shop = root->AddComponent<TarrowickGD::ShopBase>();
  // The Bazooka stands first on purpose: a grant that took the first weapon of the list, instead
  // of matching the skin type, would unlock the wrong one and fail the WEAPON_BAZOOKA check.
  shop->productLists = {{TarrowickGD::ProductCategory::Weapon, {other, crone}}};
}
}  // namespace

TEST_F(GameTest, FirstPlayGrantsMoneyAndTheCroneOnceByThePresenceOfTheKey) {
  struct Case {
    const char* name;
    bool keyPresent;
    int money;
    const char* skin;
  };
  // The second row stores 0 under the key. If the value were tested instead of the key's presence,
  // 0 would look like a first play and the row would get 10000 instead of 0.
  const Case cases[] = {{"fresh store", false, 10000, "Crone"}, {"key stored as 0", true, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs an empty store, since the first one leaves the first-play key and the
    // unlocked Crone behind.
    Prefs::DeleteAll();
    if (c.keyPresent) Prefs::SetInt(GameManager::PREF_KEY_FIRST_PLAY, 0);
    Scenes({{"home", [] {
               MakeMonetization(true);
               GameObject::Create("Skins")->AddComponent<SkinManager_Weapon>();
               GameObject::Create("Game")->AddComponent<GameManager>();
             }},
            {"other", [] { GameObject::Create("Game")->AddComponent<GameManager>(); }}});
    Enter("home");
    Step(1);
    EXPECT_EQ(Bank::mainCurrency, c.money);
    EXPECT_EQ(Prefs::GetString("WEAPON_SKIN"), c.skin);
    EXPECT_EQ(Prefs::GetInt("WEAPON_CRONE"), c.keyPresent ? 0 : 1);
    EXPECT_FALSE(Prefs::HasKey("WEAPON_BAZOOKA"));
    // Holds in both rows: the grant writes the key in the first, and in the second it was there
    // from the start.
    EXPECT_TRUE(Prefs::HasKey(GameManager::PREF_KEY_FIRST_PLAY));

    Enter("other");  // a later scene's game object grants nothing more
    Step(1);
    EXPECT_EQ(Bank::mainCurrency, c.money);
    // The currency is static and outlives the scenes, so the 10000 of the first row must not reach
    // the second, which expects 0.
    Bank::mainCurrency = 0;
  }
}

TEST_F(GameTest, FirstPlayWithoutACatalogueGrantsTheMoneyOnceAndGoesOn) {
  // The bank lives only in the first scene's builder. The second scene adds just a new
  // GameManager, which must find the key already stored and pay nothing.
  Scenes({{"Tutorial", [] {
             MakeMonetization(false);
             GameObject::Create("Game")->AddComponent<GameManager>();
           }},
          {"game", [] { GameObject::Create("Game")->AddComponent<GameManager>(); }}});
  Enter("Tutorial");
  Step(1);
  EXPECT_EQ(Bank::mainCurrency, 10000);
  EXPECT_EQ(Prefs::GetInt(GameManager::PREF_KEY_FIRST_PLAY), 1);
  Enter("game");
  Step(1);
  EXPECT_EQ(Bank::mainCurrency, 10000);
  // A missing catalogue counts as a normal case: the skin is skipped, the key is still stored as 1
  // and no error is logged.
  EXPECT_TRUE(log.errors().empty());
}

namespace {
// Plain pointers into the scene that MakeFloor builds. They own nothing and are good only while
// that scene is loaded.
struct FloorScene {
  GameObject* hero = nullptr;
  Room* start = nullptr;
  GameManager* game = nullptr;
};
FloorScene MakeFloor() {
  FloorScene f;
  GameObject::Create("Generator")->AddComponent<LevelGenerator>();
  GameObject* room = GameObject::Create("Start room");
  // Away from the origin, so a hero that was never moved cannot pass. The expected place is this
  // position raised by half a unit: (5, 0.5, 3).
  room->transform().SetPosition({5, 0, 3});
  f.start = room->AddComponent<Room>();
  GameObject* tube = GameObject::Create("Tube", &room->transform());
  auto* sucker = tube->AddComponent<Sucker>();
  sucker->anim = tube->AddComponent<Animator>();
  room->AddComponent<MainRoom>()->inSucker = sucker;
  f.hero = GameObject::Create("Hero");
  f.game = GameObject::Create("Game")->AddComponent<GameManager>();
  // Assigned after AddComponent has returned, so the manager can use the hero only in what it runs
  // later, not while it is being added.
  f.game->player = f.hero;
  return f;
}
}  // namespace

TEST_F(GameTest, AFinishedFloorLightsAndEntersTheStartRoomWithTheHeroAboveIt) {
  FloorScene f;
  Scenes({{"game", [&] { f = MakeFloor(); }}});
  Enter("game");
  EXPECT_FALSE(f.hero->activeSelf());  // hidden while the floor is built

  // No floor content here: the generator reports the floor finished by hand.
  LevelGenerator::finishedGenerationEvent.Raise();
  EXPECT_TRUE(f.hero->activeSelf());
  EXPECT_EQ(f.hero->transform().position(), Vector3(5, 0.5f, 3));
  EXPECT_TRUE(f.start->isLit);
  EXPECT_TRUE(f.start->entered);
  EXPECT_EQ(Room::activeRoom.Get(), f.start);
  EXPECT_EQ(f.game->currentRoom.Get(), f.start);

  // The handler went with the first report.
  f.hero->transform().SetPosition({0, 0, 0});
  LevelGenerator::finishedGenerationEvent.Raise();
  // The hero was moved to the origin by hand. A handler still listening would have put it back at
  // (5, 0.5, 3).
  EXPECT_EQ(f.hero->transform().position(), Vector3(0, 0, 0));
}

TEST_F(GameTest, ASecondGameManagerRemovesItselfAndStartsNoSecondFloor) {
  FloorScene f;
  int reports = 0;
  Scenes({{"game", [&] {
             f = MakeFloor();
             // Given the same hero as the first manager, so it has what it needs to start a floor
             // if it were not removed.
             GameObject::Create("Game 2")->AddComponent<GameManager>()->player = f.hero;
           }}});
  Enter("game");
  Step(3);
  // The scene has no level manager, so a request for a floor shows up as this log line. Each
  // matching line adds 1, and a second manager that also asked would make it 2.
  for (const LogLine& line : log.lines()) reports += line.text.find("no level manager to build a floor for") != std::string::npos;
  EXPECT_EQ(reports, 1) << "one floor was asked for";
  EXPECT_EQ(FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(GameManager::instance.Get(), f.game);
}

TEST_F(GameTest, LevelStartAndFloorRestartClearTheRunAndTheLastChance) {
  Scenes({{"game", [] {
             MakeLoader();
             GameObject::Create("Game")->AddComponent<GameManager>();
           }}});
  Enter("game");
  // Money already banked. It must still be 50 after both rounds, while the 120 earned in the run
  // is thrown away.
  Bank::mainCurrency = 50;
  // Level start goes first because the restart leaves the loader busy. The run money, the last
  // chance and the pause are set again in each round, so each call has to clear them itself.
  for (bool restart : {false, true}) {
    Bank::AddMainCurrencySession(120);
    SaveMeSystem::alreadyUsed = true;
    PauseManager::pause();
    if (restart) {
      GameManager::instance->RestartFloor();
      EXPECT_FALSE(PauseManager::IsPaused());
      EXPECT_TRUE(LoadingScreen::instance->isLoading());
    } else {
      GameManager::instance->LevelStarted();
      // RestartFloor must lift the pause itself, but nothing is asked of LevelStarted here, so the
      // test lifts it before the next round.
      PauseManager::unpause();
    }
    EXPECT_EQ(Bank::mainCurrencySession, 0);
    EXPECT_EQ(Bank::mainCurrencySessionSaved, 0);
    EXPECT_EQ(Bank::mainCurrency, 50);
    EXPECT_FALSE(SaveMeSystem::alreadyUsed);
  }
}

TEST_F(GameTest, TestModeMakesTheHeroAGodGrantsTwentyOfEachKindWithoutFreeItemsAndSetsNineThousandCoins) {
  Prefs::SetInt(GameManager::PREF_KEY_FIRST_PLAY, 1);  // no first-play grant on top
  Prefs::SetInt("MAIN_CURRENCY", 120);
  Prefs::SetInt("AMMO_BULLET_CARBON", 5);  // 5 free items: no more in test mode
  Prefs::SetInt("AMMO_BULLET_ELECTRIC", 3);
  Prefs::SetInt("AMMO_BULLET_ELECTRIC_USED", 3);  // all invested: none free
  std::vector<Ref<Brimvault::Bullet>> kinds;
  for (BulletType type : {BulletType::Base, BulletType::Carbon, BulletType::Electric, BulletType::Fraction}) {
    // The bullets are made in the prototype scene, not in the played one, so they serve as
    // templates and survive entering "home".
    GameObject* go = runtime->NewObject(EnumToString(type), std::make_unique<Transform>(), &runtime->prototypeScene());
    go->AddComponent<Brimvault::Bullet>()->type = type;
    kinds.emplace_back(go->GetComponent<Brimvault::Bullet>());
  }
  Scenes({{"home", [&] {
             MakeMonetization(false);
             GameObject::Create("Bullets")->AddComponent<Brimvault::BulletManager>()->bulletPrefs = kinds;
             GameObject::Create("Hero")->AddComponent<Control>();
             GameObject::Create("Game")->AddComponent<GameManager>()->testMode = true;
           }}});
  Enter("home");
  Step(1);
  ASSERT_TRUE(Control::instance);
  EXPECT_TRUE(Control::instance->godMode);
  // Free items are the stored count less the used ones. Carbon has 5 - 0 = 5 free and stays at 5;
  // Electric has 3 - 3 = 0 free and gets 3 + 20 = 23; Base and Fraction start from nothing and
  // reach 20.
  const std::pair<const char*, int> stored[] = {
      {"AMMO_BULLET_BASE", 20}, {"AMMO_BULLET_CARBON", 5}, {"AMMO_BULLET_ELECTRIC", 23}, {"AMMO_BULLET_FRACTION", 20}};
  for (const auto& [key, count] : stored) EXPECT_EQ(Prefs::GetInt(key, -1), count) << key;
  for (BulletType type : {BulletType::Base, BulletType::Electric, BulletType::Fraction}) {
    EXPECT_EQ(Brimvault::BulletManager::instance->GetAmmoSessionCount(type), 0) << "saved, not left in the run";
  }
  // Set, not added: the stored 120 is replaced, otherwise the sum would be 9120.
  EXPECT_EQ(Bank::mainCurrency, 9000);
  EXPECT_EQ(Prefs::GetInt("MAIN_CURRENCY"), 9000);
}

// A scene started without the scene that holds the bank (as `--scene` may do) must not store zeros over
// the player's money: the first write reads the store first.
TEST_F(GameTest, MoneyChangesBeforeAnyBankLoadedKeepTheStoredAmounts) {
  Prefs::SetInt("MAIN_CURRENCY", 500);
  Prefs::SetInt("SECONDARY_CURRENCY", 7);
  Prefs::SetInt(GameManager::PREF_KEY_FIRST_PLAY, 1);
  Scenes({{"game", [] {
             MakeLoader();
             GameObject::Create("Game")->AddComponent<GameManager>();
           }}});
  Enter("game");
  // The premise of the test: with a bank loaded, the amounts would already be in memory and the
  // checks below would prove nothing.
  ASSERT_FALSE(Bank::isInitialized());
  GameManager::instance->LevelStarted();  // clears the run money and saves
  EXPECT_EQ(Prefs::GetInt("MAIN_CURRENCY"), 500);
  EXPECT_EQ(Prefs::GetInt("SECONDARY_CURRENCY"), 7);
  Bank::AddMainCurrency(25);
  // 500 from the store plus 25. A sum started from an unread zero would have stored 25.
  EXPECT_EQ(Prefs::GetInt("MAIN_CURRENCY"), 525);
  EXPECT_TRUE(log.Contains("before any bank loaded"));
}
