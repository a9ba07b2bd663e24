/*
 * Ties a scene's start to the state of the run. Start applies the test and first-play grants,
 * then, where a level generator exists, hides the hero and requests a level; the generator's
 * finished event puts the hero into the main room. In between, pause events become the time scale
 * and tunnel exits update currentRoom. Money, lives and level progress are held by other classes,
 * which the start, restart and reset methods call.
 */
#include "core/flow/GameManager.h"

#include "core/bullets/BulletManager.h"
#include "core/camera/CameraFollow.h"
#include "core/hero/Control.h"
#include "core/flow/GameData.h"
#include "core/flow/Loader.h"
#include "core/flow/LoadingScreen.h"
#include "core/flow/PauseManager.h"
#include "dungeon/Door.h"
#include "dungeon/LevelGenerator.h"
#include "dungeon/MainRoom.h"
#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Prefs.h"
#include "progression/Bank.h"
#include "progression/Boosters.h"
#include "progression/LevelConfigMan.h"
#include "progression/SaveMeSystem.h"
#include "progression/ShopBase.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(GameManager, "GameManager");

using TarrowickGD::Bank;

bool GameManager::isItHome() { return SceneManager::activeSceneName() == HOME_SCENE_NAME; }
bool GameManager::isItTutorial() { return SceneManager::activeSceneName() == TUTORIAL_SCENE_NAME; }
bool GameManager::isItGameScene() { return SceneManager::activeSceneName() == GAME_SCENE_NAME; }

void GameManager::Awake() {
  // A copy goes at the end of the frame but still subscribes, and unsubscribes when destroyed.
  instance.Claim(*this);
  Brimvault::Boosters::Initialize(false);
  PauseManager::pausedEvent.Add(this, &GameManager::onPauseChangeState);
}

void GameManager::OnEnable() { Control::OnPlayerTunnelExit.Add(this, &GameManager::onPlayerDoneTunnel); }

void GameManager::OnDisable() { Control::OnPlayerTunnelExit.Remove(this, &GameManager::onPlayerDoneTunnel); }

void GameManager::OnDestroy() { PauseManager::pausedEvent.Remove(this, &GameManager::onPauseChangeState); }

void GameManager::Start() {
  LateInitialization();
  if (!LevelGenerator::inst) return;
  // The hero stays switched off until onFinishedLevelGen has a room to put it in.
  if (player) player->SetActive(false);
  // Subscribed before load, so a generation that finishes inside that call is still heard.
  LevelGenerator::finishedGenerationEvent.Add(this, &GameManager::onFinishedLevelGen);
  LevelGenerator::inst->load();
  if (isItHome()) Bank::ResetSessionCurrency();
}

void GameManager::LateInitialization() {
  if (testMode) {
    if (Control::instance) Control::instance->godMode = true;
    if (auto* bullets = Brimvault::BulletManager::instance.Get()) {
      for (BulletType type : {BulletType::Base, BulletType::Electric, BulletType::Fraction, BulletType::Carbon}) {
        bullets->AddAmmoSession(type, 20, true);
      }
      bullets->SaveSession();
    }
    // The amount is the gap to 9000: a balance of 2500 asks for 6500, one of 12000 for -3000. On a
    // first play startMoneyBoost is added after this.
    Bank::AddMainCurrency(9000 - Bank::mainCurrency);
  }
  if (!Prefs::HasKey(PREF_KEY_FIRST_PLAY)) GrantFirstPlay();
}

void GameManager::GrantFirstPlay() {
  // The mark goes first: should a later step fail, the grant is still made only once.
  Loader::SetBool(PREF_KEY_FIRST_PLAY, true);
  Bank::AddMainCurrency(startMoneyBoost);
  // A failed grant is logged and goes no further, since Start still has the level to load after
  // this.
  try {
    ForceBuyGun(WeaponSkinType::Crone);
  } catch (const std::exception& e) {
    Log::Error("First-play weapon could not be granted: {}", e.what());
  }
}

void GameManager::LevelStarted() {
  // The flag is static and would otherwise carry over from the previous run into this one.
  GameData::doubleMoneyByRisk = false;
  Bank::ResetSessionCurrency();
  SaveMeSystem::Reset();
}

void GameManager::RestartFloor() {
  SaveMeSystem::Reset();
  Control::ResetLifes();
  SFXManager::PlayClickSFX();
  Bank::ResetSessionCurrency();
  // Raises pausedEvent, which sets the time scale back to 1. Without it, a restart from the pause
  // popup would carry the static paused flag and a zero scale into the reloaded scene.
  PauseManager::unpause();
  LoadingScreen::instance->LoadScene(GAME_SCENE_NAME);
}

void GameManager::ResetEverything() {
  if (LevelConfigMan::instance) LevelConfigMan::instance->resetLevelAndFloor();
}

void GameManager::ForceBuyGun(WeaponSkinType weaponSkin) {
  if (!TarrowickGD::ShopBase::instance) {
    Log::Warning("No product catalogue: the weapon skin {} is not granted", EnumToString(weaponSkin));
    return;
  }
  for (const auto& product : TarrowickGD::ShopBase::instance->GetProductsOfCategory(TarrowickGD::ProductCategory::Weapon)) {
    // The cast gives null for a product of another type listed under the weapon category, and such
    // a product is passed over.
    auto* weapon = dynamic_cast<Brimvault::Shop::ShopProduct_Weapons*>(product.get());
    if (weapon && weapon->skinType == weaponSkin) {
      weapon->PurchaseForced();
      // Stops at the first match, so one call makes at most one purchase.
      return;
    }
  }
}

// Leaving a pause sets the scale to 1, not to whatever it was before the pause.
void GameManager::onPauseChangeState(bool state) { Time::SetTimeScale(state ? 0.0f : 1.0f); }

void GameManager::onPlayerDoneTunnel(Door* toDoor) {
  // Without a door the hero is still counted as being in the previous room.
  if (toDoor) currentRoom = toDoor->OwnerRoom;
}

// Opens the finished floor to the hero. MainRoom::inst must be set by the time the generator
// raises its event, as it is used here without a test.
void GameManager::onFinishedLevelGen() {
  LevelGenerator::finishedGenerationEvent.Remove(this, &GameManager::onFinishedLevelGen);
  MainRoom& start = *MainRoom::inst;
  start.lightUp();
  if (player) {
    // Moved while still inactive, so the hero appears already in place: a room at (10, 0, 4) puts
    // it at (10, 0.5, 4).
    player->transform().SetPosition(start.transform().position() + Vector3(0, 0.5f, 0));
    player->SetActive(true);
  }
  // Comes after the hero's move, so the camera has the new position to work from.
  if (CameraFollow::instance) CameraFollow::instance->UpdateCameraPosition();
  // Set before enter, so whatever that call triggers already finds the starting room here.
  currentRoom = start.GetRoom();
  start.enter();
}

void GameManager::Describe(Fields<GameManager>& f) {
  f("startMoneyBoost", &GameManager::startMoneyBoost);
  f("player", &GameManager::player);
  f("testMode", &GameManager::testMode);
}
