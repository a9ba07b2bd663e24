#pragma once
// The persistent level manager: the levels (one per setting) with their stored progress, and the setting
// and floor of the run being played (-1 is the boss floor).
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progression/GameLevel.h"
#include "progression/LevelScrObj.h"
#include "progression/Setting.h"

class LevelConfigMan : public Component {
 public:
  static constexpr const char* PREF_KEY_LEVEL = "level";
  static constexpr const char* PREF_KEY_LEVEL_FLOOR = "levelFloor";
  static constexpr int BOSS_FLOOR = -1;

  static inline SingleInstance<LevelConfigMan, InstancePolicy::KeepFirstAndPersist> instance;
  static bool isInitialized() { return static_cast<bool>(instance); }
  /// The run plays the endless floors of its level.
  static inline bool grindMode = false;

  std::vector<std::shared_ptr<LevelScrObj>> levelConfigs;
  std::vector<Brimvault::GameLevel> levels;
  int levelFloor = 1;
  std::unique_ptr<Setting> setting;
  LevelSetting currentSetting = LevelSetting::laboratory;

  void Awake() override;

  /// Selects the run's level and floor: the boss floor when `bossRoom`, else the level's next floor
  /// (endless mode once its story is done).
  void ChooseSetting(LevelSetting newSetting, bool bossRoom);
  /// Reloads that level's floor from the store.
  void InitializeGameLevel(LevelSetting levelSetting);
  /// Advances the current level past the floor just played and picks the next floor.
  void CompleteFloor(bool save);
  /// The current level's boss floor is won.
  void CompleteLevel();
  void setLevelFloor(int floor);

  bool isBossRoom() const { return levelFloor < 0; }
  bool isNotBossRoom() const { return levelFloor >= 0; }
  bool isRoomBeforeBoss() const { return GetGameLevelCurrent().itIsRoomBeforeBoss(); }
  bool ItIsRoomBeforeBoss() const { return isRoomBeforeBoss(); }
  LevelSetting GetCurrentSetting() const { return currentSetting; }
  /// The first level of that setting; throws when there is none.
  Brimvault::GameLevel& GetGameLevel(LevelSetting levelSetting);
  const Brimvault::GameLevel& GetGameLevel(LevelSetting levelSetting) const;
  Brimvault::GameLevel& GetGameLevelCurrent() { return GetGameLevel(currentSetting); }
  const Brimvault::GameLevel& GetGameLevelCurrent() const { return GetGameLevel(currentSetting); }
  /// That level's content; throws when there is none.
  LevelScrObj& GetConfigBySetting(LevelSetting levelSetting) const;
  LevelScrObj& GetCurrentConfig() const { return GetConfigBySetting(currentSetting); }
  int GetLevelFloorsCount(LevelSetting levelSetting) const { return GetConfigBySetting(levelSetting).floorsCount(); }
  int GetCurrentLevelFloorsCount() const { return GetLevelFloorsCount(currentSetting); }
  bool hasMoreFloors() const { return levelFloor < GetCurrentLevelFloorsCount(); }
  /// "3/5": the current floor over the level's floor count.
  std::string GetLevelFloorInfo() const;
  int getLevel() const { return 1; }

  // Stored numbers that nothing reads any more.
  void saveLevel(int level);
  void saveLevelFloor(int floor);
  /// Stores 1 as both the level and the floor (the settings screen's reset).
  void resetLevelAndFloor();
  bool IsFloorComplete(int floor) const { return levelFloor < 0 || floor < levelFloor; }
  bool IsLevelCompleted() const { return IsLevelCompleted(currentSetting); }
  bool IsLevelCompleted(LevelSetting levelSetting) const { return levelFloor == GetLevelFloorsCount(levelSetting); }
  void SaveNextFloor();
  void SaveNextLevel();
  int LoadLevelInfo(const std::string& key) const;
  void SetGrindMode(bool value) { grindMode = value; }
  void ResetSetting() { Setting::ResetSetting(); }
  void Load() {}

  static void Describe(Fields<LevelConfigMan>& f);
};
