/*
 * Keeps the run's place: currentSetting selects the level, levelFloor the floor, and grindMode
 * tells whether endless floors are played. Awake takes them from the first level, ChooseSetting
 * picks them anew, and CompleteFloor moves on after a floor, while CompleteLevel passes a won boss
 * floor to the level itself. They find their level through GetGameLevel, so a setting without a
 * level ends in an exception. The save and reset methods write plain numbers to Prefs and leave
 * the run's fields alone.
 */
#include "progression/LevelConfigMan.h"

#include <stdexcept>

#include "core/flow/Loader.h"
#include "core/pickups/CollectableAmmoManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticResets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

REGISTER_COMPONENT(LevelConfigMan, "LevelConfigMan");

RESET_STATICS(LevelConfigMan) { LevelConfigMan::grindMode = false; }

using Brimvault::GameLevel;

void LevelConfigMan::Awake() {
  // A manager that fails to claim the slot stops here, before it loads any settings or levels.
  if (!instance.Claim(*this)) return;
  setting = std::make_unique<Setting>();
  setting->Initialize(true);
  for (GameLevel& level : levels) level.Initialize();
  // Until a level is chosen the run plays the first level's next floor.
  if (!levels.empty() && levels.front().config) {
    currentSetting = levels.front().setting();
    levelFloor = levels.front().currentFloor;
    grindMode = levels.front().grindModeAvailable();
  }
}

void LevelConfigMan::ChooseSetting(LevelSetting newSetting, bool bossRoom) {
  currentSetting = newSetting;
  GameLevel& level = GetGameLevel(newSetting);
  levelFloor = bossRoom ? BOSS_FLOOR : level.currentFloor;
  // Choosing the boss room turns endless mode off even when the level offers it, which makes
  // CompleteFloor treat that room as the story's boss.
  grindMode = level.grindModeAvailable() && !bossRoom;
  // A run starts its way to the next endless boss afresh, whichever way the last one went home.
  level.ResetInfinityFloors();
  if (auto* ammo = Brimvault::CollectableAmmoManager::instance.Get()) ammo->UpdateSetting(newSetting);
}

void LevelConfigMan::InitializeGameLevel(LevelSetting levelSetting) { GetGameLevel(levelSetting).Initialize(); }

void LevelConfigMan::CompleteFloor(bool save) {
  GameLevel& level = GetGameLevelCurrent();
  // A story boss floor must not advance the floor count, so it is turned away here. In endless
  // mode a boss floor passes, because there it is one more floor of the sequence.
  if (!grindMode && isBossRoom()) {
    Log::Warning("The boss floor of {} is completed through CompleteLevel", EnumToString(currentSetting));
    return;
  }
  // The level has to advance first, because the choice below reads its new counters.
  level.CompleteFloor(save);
  // With infinityFloorsBtwBosses at 3, a counter of 2 gives floor 2, and a counter of 3 gives -1,
  // the boss floor.
  if (grindMode) {
    // A boss floor after every infinityFloorsBtwBosses endless floors, in line with the popup's marker.
    levelFloor = level.infinityFloorNumber == level.properties.infinityFloorsBtwBosses ? BOSS_FLOOR
                                                                                       : level.infinityFloorNumber;
  } else {
    levelFloor = level.isFloorsCompleted() || level.isInfinityFloorsCompleted() ? BOSS_FLOOR : level.currentFloor;
  }
}

void LevelConfigMan::CompleteLevel() { GetGameLevelCurrent().CompleteBossRoom(); }

void LevelConfigMan::setLevelFloor(int floor) {
  levelFloor = floor;
  Log::Info("Level floor setupped: {}", floor);
}

const GameLevel& LevelConfigMan::GetGameLevel(LevelSetting levelSetting) const {
  for (const GameLevel& level : levels) {
    // The config is tested before the setting is asked for, so an entry without content is passed
    // over. With two levels of the same setting, the first one wins.
    if (level.config && level.setting() == levelSetting) return level;
  }
  throw std::runtime_error("There is founded level of setting: " + EnumToString(levelSetting));
}

GameLevel& LevelConfigMan::GetGameLevel(LevelSetting levelSetting) {
  // Reuses the const search. Casting the const away is valid because this overload runs on a
  // non-const manager, whose levels are not const either.
  return const_cast<GameLevel&>(static_cast<const LevelConfigMan&>(*this).GetGameLevel(levelSetting));
}

LevelScrObj& LevelConfigMan::GetConfigBySetting(LevelSetting levelSetting) const {
  for (const GameLevel& level : levels) {
    if (level.config && level.setting() == levelSetting) return *level.config;
  }
  throw std::runtime_error("There is no config of setting: " + EnumToString(levelSetting));
}

std::string LevelConfigMan::GetLevelFloorInfo() const {
  const GameLevel& level = GetGameLevelCurrent();
  // Uses the level's own currentFloor, not levelFloor, so the -1 of a boss floor does not get into
  // the text.
  return std::to_string(level.currentFloor) + "/" + std::to_string(level.floorsCount());
}

void LevelConfigMan::saveLevel(int level) {
  Prefs::SetInt(PREF_KEY_LEVEL, level);
  Log::Info("saved level: {}", level);
}

void LevelConfigMan::saveLevelFloor(int floor) {
  Prefs::SetInt(PREF_KEY_LEVEL_FLOOR, floor);
  Log::Info("saved level floor: {}", floor);
}

void LevelConfigMan::resetLevelAndFloor() {
  Prefs::SetInt(PREF_KEY_LEVEL, 1);
  Prefs::SetInt(PREF_KEY_LEVEL_FLOOR, 1);
  Log::Info("level and floor were reset to 1");
}

void LevelConfigMan::SaveNextFloor() {
  int next = levelFloor + 1;
  // The boss test comes first, since -1 + 1 would store 0; after the boss the count restarts at 1.
  // The floor before the boss stores -1, and any other floor, say 2, stores 3.
  if (isBossRoom()) {
    next = 1;
  } else if (isRoomBeforeBoss()) {
    next = BOSS_FLOOR;
  }
  Prefs::SetInt(PREF_KEY_LEVEL_FLOOR, next);
}

void LevelConfigMan::SaveNextLevel() { Prefs::SetInt(PREF_KEY_LEVEL_FLOOR, 1); }

int LevelConfigMan::LoadLevelInfo(const std::string& key) const { return Loader::LoadInteger(key, 1); }

void LevelConfigMan::Describe(Fields<LevelConfigMan>& f) {
  f("levelConfigs", &LevelConfigMan::levelConfigs);
  f("levels", &LevelConfigMan::levels);
}
