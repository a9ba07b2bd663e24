#pragma once
// The stored setting and setting level, made by the level manager. Nothing reads them beyond loading.
#include "platform/core/Event.h"
#include "progression/LevelSetting.h"

class Setting {
 public:
  static constexpr const char* PREF_KEY_SETTING = "SETTING";
  static constexpr const char* PREF_KEY_SETTING_LEVEL = "SETTING_LEVEL";

  using SettingUpdateHanler = Event<LevelSetting>;
  static inline SettingUpdateHanler OnSettingChanged;

  LevelSetting curSetting = LevelSetting::laboratory;
  int curLevel = 1;
  bool debugMode = false;

  /// Reads both keys, writing their defaults when missing (a random setting, level 1).
  void Initialize(bool debug);
  static void ResetSetting();
};
