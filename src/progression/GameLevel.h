#pragma once
// One level per setting: its content, its presentation and the floor progress kept in the store.
#include <memory>
#include <string>

#include "platform/content/Fields.h"
#include "platform/render/Image.h"
#include "progression/LevelScrObj.h"

namespace Brimvault {

struct GameLevelProperties {
  std::string titleCode;
  std::shared_ptr<const Image> levelIcon;
  std::string bossTitleCode;
  std::shared_ptr<const Image> bossIcon;
  int infinityFloorsBtwBosses = 5;

  std::string GetTitle() const;
  static void Describe(Fields<GameLevelProperties>& f);
};

class GameLevel {
 public:
  static constexpr int BOSS_FLOOR = -1;

  std::shared_ptr<LevelScrObj> config;
  GameLevelProperties properties;
  /// The floor to be played next: 1..floorsCount, -1 when the boss floor is next, floorsCount + 1 once
  /// the story floors are done.
  int currentFloor = 1;
  /// Endless floors since the last reset; never stored.
  int infinityFloorNumber = 0;

  void Initialize() { currentFloor = LoadCurrenFloor(); }
  /// The stored floor; a stored negative number reads as floorsCount + 1.
  int LoadCurrenFloor() const;
  /// Advances past the floor just played (endless mode: counts it); `save` also stores a story floor.
  void CompleteFloor(bool save);
  void CompleteBossRoom();
  /// (stored floor - 1) + "/" + floorsCount.
  std::string GetStatus() const;
  float GetStatusNormalized() const;
  /// A uniform index into the endless floors.
  int GetRandomFloorInfinityIndex() const;
  void ResetInfinityFloors() { infinityFloorNumber = 0; }

  LevelSetting setting() const { return config->setting; }
  int floorsCount() const { return config ? config->floorsCount() : 0; }
  bool isFloorsCompleted() const { return currentFloor > floorsCount() || currentFloor < 0; }
  bool grindModeAvailable() const { return isFloorsCompleted(); }
  bool isInfinityFloorsCompleted() const { return infinityFloorNumber > properties.infinityFloorsBtwBosses; }
  bool bossCompleted() const;
  bool isCompleted() const { return isFloorsCompleted() && bossCompleted(); }
  bool itIsRoomBeforeBoss() const;
  std::string title() const { return properties.GetTitle(); }
  std::shared_ptr<const Image> levelIcon() const { return properties.levelIcon; }
  const std::string& bossTitle() const { return properties.bossTitleCode; }
  std::shared_ptr<const Image> bossIcon() const { return properties.bossIcon; }

  std::string floorPrefKey() const { return "FLOOR_NUMB_" + SettingName(); }
  std::string bossPrefKey() const { return "BOSS_COMPLETED_" + SettingName(); }
  std::string grindModePrefKey() const { return "GRIND_AVAILABLE_" + SettingName(); }

  static void Describe(Fields<GameLevel>& f);

 private:
  std::string SettingName() const { return EnumToString(setting()); }
};

}  // namespace Brimvault
