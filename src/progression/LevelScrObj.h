#pragma once
// A level's content, authored as content/levels/<name>.json: its setting, the room sizes the generator
// may draw from, the story floors in order and the pool of endless floors.
#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyType.h"
#include "platform/content/Fields.h"
#include "progression/LevelSetting.h"

/// One enemy entry of a floor.
struct EnemyTypeConfig {
  EnemyType type = EnemyType::slowboat;
  Brimvault::Enemies::EnemyDifficulty difficulty = Brimvault::Enemies::EnemyDifficulty::Normal;
  int amount = 1;

  static void Describe(Fields<EnemyTypeConfig>& f);
};

/// One floor: its ordinary rooms (besides the start and exit rooms) and its enemy entries.
struct LevelFloorConfig {
  int roomsAmount = 1;
  std::vector<EnemyTypeConfig> enemies;

  static void Describe(Fields<LevelFloorConfig>& f);
};

class LevelScrObj {
 public:
  std::string name;
  std::string titleCode;
  int startLevelNumber = 0;
  LevelSetting setting = LevelSetting::laboratory;
  bool smallRooms = true;
  bool mediumRooms = true;
  bool bigRooms = true;
  std::vector<LevelFloorConfig> levelFloors;
  std::vector<LevelFloorConfig> floorsForInfinityMode;

  int floorsCount() const { return static_cast<int>(levelFloors.size()); }
  /// Takes the level manager's current setting (the generator calls it when it starts a floor).
  void SetupSetting();

  static void Describe(Fields<LevelScrObj>& f);
};
