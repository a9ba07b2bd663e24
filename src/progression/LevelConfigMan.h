#pragma once
// The persistent level manager: which level setting and floor the run plays. So far it holds only the
// older stored level and floor numbers; the levels themselves are still to come.
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class LevelConfigMan : public Component {
 public:
  static constexpr const char* PREF_KEY_LEVEL = "level";
  static constexpr const char* PREF_KEY_LEVEL_FLOOR = "levelFloor";
  static constexpr int BOSS_FLOOR = -1;

  static inline SingleInstance<LevelConfigMan, InstancePolicy::KeepFirstAndPersist> instance;
  static bool isInitialized() { return static_cast<bool>(instance); }

  void Awake() override;

  void saveLevel(int level);
  void saveLevelFloor(int floor);
  /// Stores 1 as both the level and the floor (the settings screen's reset).
  void resetLevelAndFloor();
};
