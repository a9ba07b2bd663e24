/*
 * Turns level JSON into LevelScrObj objects. The Describe methods tie keys to fields, nested from
 * level to floor to enemy entry, and the loader registered at the bottom reads a file through them
 * and refuses a level without floors.
 */
#include "progression/LevelScrObj.h"

#include "platform/content/Assets.h"
#include "progression/LevelConfigMan.h"

void EnemyTypeConfig::Describe(Fields<EnemyTypeConfig>& f) {
  f("enemyType", &EnemyTypeConfig::type);
  f("difficulty", &EnemyTypeConfig::difficulty);
  f("amount", &EnemyTypeConfig::amount);
}

void LevelFloorConfig::Describe(Fields<LevelFloorConfig>& f) {
  f("roomsAmount", &LevelFloorConfig::roomsAmount);
  f("enemies", &LevelFloorConfig::enemies);
}

// Replaces the authored setting with the run's; without a level manager the authored one stays.
void LevelScrObj::SetupSetting() {
  if (LevelConfigMan::instance) setting = LevelConfigMan::instance->GetCurrentSetting();
}

void LevelScrObj::Describe(Fields<LevelScrObj>& f) {
  f("titleCode", &LevelScrObj::titleCode);
  f("startLevelNumber", &LevelScrObj::startLevelNumber);
  f("setting", &LevelScrObj::setting);
  f("smallRooms", &LevelScrObj::smallRooms);
  f("mediumRooms", &LevelScrObj::mediumRooms);
  f("bigRooms", &LevelScrObj::bigRooms);
  f("levelFloors", &LevelScrObj::levelFloors);
  f("floorsForInfinityMode", &LevelScrObj::floorsForInfinityMode);
}

namespace {
// The constant exists for its initialiser, which registers the loader while the program's statics
// are set up.
const bool kLevels = [] {
  Assets::RegisterKind<LevelScrObj>("levels", [](const Json& spec, const std::string& name) {
    auto level = std::make_shared<LevelScrObj>();
    Fields<LevelScrObj> fields;
    LevelScrObj::Describe(fields);
    ReadContext cx;
    cx.file = "levels/" + name + ".json";
    fields.ReadObject(*level, spec, cx);
    // The name comes from the asset, not from a JSON key, so it is set after the fields are read.
    level->name = name;
    if (level->floorsForInfinityMode.empty()) {
      throw ContentError(cx.file, "floorsForInfinityMode", "the endless floors must hold at least one floor");
    }
    if (level->levelFloors.empty()) throw ContentError(cx.file, "levelFloors", "a level needs at least one floor");
    return level;
  });
  return true;
}();
}  // namespace
