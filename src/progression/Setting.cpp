/*
 * Loads the setting and its level through Loader and can delete both stored keys. A stored name
 * that EnumFromString rejects gives laboratory in memory, while the stored text stays as it was.
 */
#include "progression/Setting.h"

#include "core/flow/Loader.h"
#include "platform/core/Log.h"
#include "platform/core/StaticResets.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"

RESET_STATICS(Setting) { Setting::OnSettingChanged.Clear(); }

void Setting::Initialize(bool debug) {
  debugMode = debug;
  // The draw happens on each call, even when a stored name then takes its place.
  const auto randomSetting = static_cast<LevelSetting>(Random::Range(0, kLevelSettingCount));
  const std::string stored = Loader::LoadString(PREF_KEY_SETTING, EnumToString(randomSetting));
  if (const auto parsed = EnumFromString<LevelSetting>(stored)) {
    curSetting = *parsed;
  } else {
    Log::Warning("Stored setting '{}' is not a level setting; using {}", stored, EnumToString(LevelSetting::laboratory));
    curSetting = LevelSetting::laboratory;
  }
  curLevel = Loader::LoadInteger(PREF_KEY_SETTING_LEVEL, 1);
  if (debugMode) Log::Info("Setting loaded: {}", EnumToString(curSetting));
}

// Only the stored keys go; a live object keeps its curSetting and curLevel until Initialize runs
// again.
void Setting::ResetSetting() {
  Prefs::DeleteKey(PREF_KEY_SETTING);
  Prefs::DeleteKey(PREF_KEY_SETTING_LEVEL);
}
