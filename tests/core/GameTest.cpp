#include "core/GameTest.h"

#include "core/hero/Control.h"
#include "core/hero/DeathManager.h"
#include "core/flow/GameData.h"
#include "core/flow/PauseManager.h"
#include "dungeon/LevelGenerator.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "progression/Bank.h"
#include "progression/Boosters.h"
#include "progression/SaveMeSystem.h"
#include "progression/SkinManager_Weapon.h"
#include "services/BrimvaultAnalitycs.h"

namespace {
void ResetGameStatics() {
  using TarrowickGD::Bank;
  Bank::mainCurrency = Bank::secondaryCurrency = 0;
  Bank::mainCurrencySession = Bank::secondaryCurrencySession = 0;
  Bank::mainCurrencySessionSaved = Bank::secondaryCurrencySessionSaved = 0;
  Bank::isLoaded = false;
  PauseManager::paused = false;
  PauseManager::pausedEvent.Clear();
  GameData::doubleMoneyByRisk = false;
  SaveMeSystem::isActive = SaveMeSystem::shotWasDone = SaveMeSystem::alreadyUsed = false;
  Control::lifes = 0;
  Control::isInitialized = false;
  Control::OnPlayerTunnelEnter.Clear();
  Control::OnPlayerTunnelExit.Clear();
  DeathManager::playerDeadEvent.Clear();
  LevelGenerator::finishedGenerationEvent.Clear();
  SkinManager_Weapon::OnWeaponChanged.Clear();
  TarrowickGD::BrimvaultAnalitycs::isInitialized = false;
  TarrowickGD::BrimvaultAnalitycs::deathCount = 0;
  // Fresh preferences hold no multipliers, so this loads 1 for each.
  Brimvault::Boosters::isInitialized = false;
  Brimvault::Boosters::Initialize(false);
  Time::SetTimeScale(1);
}
}  // namespace

GameTest::GameTest() { ResetGameStatics(); }

GameTest::~GameTest() {
  runtime.reset();
  ResetGameStatics();
}

void GameTest::Scenes(std::vector<std::pair<std::string, std::function<void()>>> scenes) {
  std::vector<std::string> names;
  for (auto& [name, build] : scenes) {
    names.push_back(name);
    builders[name] = std::move(build);
  }
  SceneManager::SetBuildList(names);
  runtime->SetSceneBuilder([this](const std::string& name) {
    if (auto it = builders.find(name); it != builders.end() && it->second) it->second();
  });
}

void GameTest::Enter(const std::string& name) {
  runtime->RequestSceneLoad(name);
  Step(1);
}
