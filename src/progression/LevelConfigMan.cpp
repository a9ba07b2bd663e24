#include "progression/LevelConfigMan.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

REGISTER_COMPONENT(LevelConfigMan, "LevelConfigMan");

void LevelConfigMan::Awake() {
  instance.Claim(*this);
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
