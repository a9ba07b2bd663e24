/*
 * Tracks progress through a level in two modes chosen by LevelConfigMan::grindMode. In story mode
 * currentFloor climbs to the last floor, switches to BOSS_FLOOR, and ends one past the last floor
 * once the boss room is completed. In endless mode only infinityFloorNumber moves, and the boss
 * room sets it back to 0. The Prefs keys are built from the config's setting, so loading and
 * saving need a config.
 */
#include "progression/GameLevel.h"

#include <algorithm>

#include "core/flow/Loader.h"
#include "platform/content/Assets.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "progression/LevelConfigMan.h"
#include "services/localization/LocalizationDictionary.h"

namespace Brimvault {

std::string GameLevelProperties::GetTitle() const { return LocalizationDictionary::GetWords(titleCode); }

void GameLevelProperties::Describe(Fields<GameLevelProperties>& f) {
  f("titleCode", &GameLevelProperties::titleCode);
  f("levelIcon", &GameLevelProperties::levelIcon);
  f("bossTitleCode", &GameLevelProperties::bossTitleCode);
  f("bossIcon", &GameLevelProperties::bossIcon);
  f("infinityFloorsBtwBosses", &GameLevelProperties::infinityFloorsBtwBosses);
}

int GameLevel::LoadCurrenFloor() const {
  const int stored = Loader::LoadInteger(floorPrefKey(), 1);
  // With 10 floors, a stored -1 (boss next) loads as 11, which isFloorsCompleted also accepts.
  return stored < 0 ? floorsCount() + 1 : stored;
}

bool GameLevel::bossCompleted() const { return Loader::LoadBool(bossPrefKey(), false); }

bool GameLevel::itIsRoomBeforeBoss() const {
  // With 5 floors between bosses this holds while the counter is 4, that is, during the fifth
  // endless floor.
  if (LevelConfigMan::grindMode) return properties.infinityFloorsBtwBosses == infinityFloorNumber + 1;
  return currentFloor == floorsCount();
}

void GameLevel::CompleteFloor(bool save) {
  if (LevelConfigMan::grindMode) {
    // The cap is one above the configured number, because isInfinityFloorsCompleted needs the
    // counter to exceed it: with 5, the counter stops at 6.
    infinityFloorNumber = std::clamp(infinityFloorNumber + 1, 0, properties.infinityFloorsBtwBosses + 1);
    return;
  }
  // The boss floor and a finished story are completed through CompleteBossRoom; advancing here would
  // store floor 0 (or past the story's end).
  if (currentFloor < 0 || currentFloor > floorsCount()) {
    Log::Warning("Floor {} of {} is not a story floor: nothing to complete", currentFloor, EnumToString(setting()));
    return;
  }
  // With 10 floors, 9 advances to 10 and 10 to -1. The check reads currentFloor, so it has to run
  // before the value changes.
  currentFloor = itIsRoomBeforeBoss() ? BOSS_FLOOR : currentFloor + 1;
  if (save) Prefs::SetInt(floorPrefKey(), currentFloor);
  Log::Info("Saved floor: {}", currentFloor);
}

void GameLevel::CompleteBossRoom() {
  if (LevelConfigMan::grindMode) {
    infinityFloorNumber = 0;
    return;
  }
  Loader::SetBool(bossPrefKey(), true);
  Loader::SetBool(grindModePrefKey(), true);
  // One past the last story floor, so CompleteFloor refuses further story progress.
  currentFloor = floorsCount() + 1;
  Prefs::SetInt(floorPrefKey(), currentFloor);
  Log::Info("Saved floor: {}", currentFloor);
}

std::string GameLevel::GetStatus() const {
  // Reads the store, not currentFloor, so a floor completed without saving does not show. With 10
  // floors, a stored 4 gives "3/10" and a stored -1 gives "10/10".
  return std::to_string(LoadCurrenFloor() - 1) + "/" + std::to_string(floorsCount());
}

float GameLevel::GetStatusNormalized() const {
  const int count = floorsCount();
  // A level without floors or config reports 0, which avoids dividing by zero and skips the key
  // lookup that needs a config.
  return count == 0 ? 0.0f : static_cast<float>(LoadCurrenFloor() - 1) / static_cast<float>(count);
}

int GameLevel::GetRandomFloorInfinityIndex() const {
  if (!config || config->floorsForInfinityMode.empty()) {
    throw std::runtime_error("There are no endless floors in level " + (config ? config->name : std::string("(none)")));
  }
  return Random::Range(0, static_cast<int>(config->floorsForInfinityMode.size()));
}

void GameLevel::Describe(Fields<GameLevel>& f) {
  f("config", &GameLevel::config);
  f("properties", &GameLevel::properties);
}

}  // namespace Brimvault
