#pragma once
// The four level settings (themes). Their value names are part of stored keys and analytics texts.
#include "platform/content/EnumNames.h"

enum class LevelSetting { laboratory = 0, sewerage = 1, library = 2, cyber = 3 };
ENUM_NAMES(LevelSetting, {LevelSetting::laboratory, "laboratory"}, {LevelSetting::sewerage, "sewerage"},
           {LevelSetting::library, "library"}, {LevelSetting::cyber, "cyber"});

inline constexpr int kLevelSettingCount = 4;
