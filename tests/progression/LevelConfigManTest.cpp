/*
 * Checks how a run moves through a level: story floors up to the boss, then endless floors with a
 * boss among them. Progress advances in memory and reaches Prefs only through a saving call, so
 * the tests compare the level object with the stored keys. The stored floor is loaded when a
 * manager is made or a level is initialized, which is why Prefs is written before those calls.
 * Choosing a setting comes before completing floors, since that choice decides between story, boss
 * and endless play. A second fixture reads levels from JSON files instead of building them in
 * code.
 */
#include <memory>

#include "core/GameTest.h"
#include "core/pickups/CollectableAmmoManager.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/services/Prefs.h"
#include "progression/LevelConfigMan.h"
#include "support/ContentFolder.h"

using Brimvault::GameLevel;

namespace {

// Story floors get 2, 3, 4 and so on as their first value. The endless list has three entries
// whatever the story length, so a valid endless index is 0 to 2.
std::shared_ptr<LevelScrObj> MakeLevel(LevelSetting setting, int floors) {
  auto level = std::make_shared<LevelScrObj>();
  level->name = EnumToString(setting);
  level->setting = setting;
  for (int i = 0; i < floors; ++i) level->levelFloors.push_back({2 + i, {}});
  level->floorsForInfinityMode = {{6, {}}, {7, {}}, {8, {}}};
  return level;
}

}  // namespace

class LevelConfigManTest : public GameTest {
 protected:
  /// A fresh manager over a laboratory level of five floors and a library level of three.
  LevelConfigMan& NewManager() {
    // The old manager must be fully gone before the new one wakes, hence the step. Prefs is left
    // alone, so a second call acts like restarting the game, and references into the old manager
    // become invalid.
    if (LevelConfigMan::instance) {
      GameObject* old = &LevelConfigMan::instance->gameObject();
      Destroy(old);
      Step();
    }
    GameObject* go = GameObject::Create("Levels");
    // Kept inactive until the levels are filled in, so the manager finds them when it wakes.
    go->SetActive(false);
    auto* man = go->AddComponent<LevelConfigMan>();
    man->levels.resize(2);
    man->levels[0].config = lab;
    man->levels[1].config = library;
    go->SetActive(true);
    return *man;
  }
  std::shared_ptr<LevelScrObj> lab = MakeLevel(LevelSetting::laboratory, 5);
  std::shared_ptr<LevelScrObj> library = MakeLevel(LevelSetting::library, 3);
};

TEST_F(LevelConfigManTest, StoryFloorsAdvanceAreStoredOnSaveAndEndInTheBossFloor) {
  LevelConfigMan& man = NewManager();
  GameLevel& level = man.GetGameLevel(LevelSetting::laboratory);
  // A fresh install reads floor 1 and writes it.
  EXPECT_EQ(Prefs::GetInt("FLOOR_NUMB_laboratory", 0), 1);
  EXPECT_EQ(level.GetStatus(), "0/5");
  EXPECT_FALSE(level.bossCompleted());
  // Before a level is chosen the run is the first level's next floor.
  EXPECT_EQ(man.GetCurrentSetting(), LevelSetting::laboratory);
  EXPECT_EQ(man.levelFloor, 1);

  man.ChooseSetting(LevelSetting::laboratory, false);
  // With false the floor advances in memory only. Initializing the level again reads the store and
  // drops the step, from 2 back to 1.
  man.CompleteFloor(false);
  EXPECT_EQ(level.currentFloor, 2);
  EXPECT_EQ(man.levelFloor, 2);
  EXPECT_EQ(Prefs::GetInt("FLOOR_NUMB_laboratory", 0), 1);
  man.InitializeGameLevel(LevelSetting::laboratory);
  EXPECT_EQ(level.currentFloor, 1);

  Prefs::SetInt("FLOOR_NUMB_laboratory", 3);
  // The status follows the stored number without a new initialization: at floor 3, two of five
  // floors are done, 2 / 5 = 0.4.
  EXPECT_FLOAT_EQ(level.GetStatusNormalized(), 0.4f);
  Prefs::SetInt("FLOOR_NUMB_laboratory", 5);
  man.InitializeGameLevel(LevelSetting::laboratory);
  man.ChooseSetting(LevelSetting::laboratory, false);
  EXPECT_TRUE(man.isRoomBeforeBoss());
  // Clears earlier messages, so the "Saved floor: -1" found below comes from this call.
  log.Clear();
  // Completing the fifth of five floors stores -1, the mark for the boss floor, instead of 6.
  man.CompleteFloor(true);
  EXPECT_EQ(Prefs::GetInt("FLOOR_NUMB_laboratory", 0), -1);
  EXPECT_TRUE(log.Contains("Saved floor: -1"));
  EXPECT_TRUE(man.isBossRoom());

  LevelConfigMan& again = NewManager();
  GameLevel& reread = again.GetGameLevel(LevelSetting::laboratory);
  // The stored -1 comes back as 5 + 1 = 6, one past the last story floor. Endless play is already
  // available here, but the level is not completed until the boss is beaten.
  EXPECT_EQ(reread.currentFloor, 6);
  EXPECT_TRUE(reread.isFloorsCompleted());
  EXPECT_TRUE(reread.grindModeAvailable());
  EXPECT_FALSE(reread.isCompleted());
  EXPECT_EQ(reread.GetStatus(), "5/5");

  // The boss tile plays the boss floor in story mode; completing it there never stores floor 0.
  again.ChooseSetting(LevelSetting::laboratory, true);
  EXPECT_FALSE(LevelConfigMan::grindMode);
  again.CompleteFloor(true);
  EXPECT_EQ(Prefs::GetInt("FLOOR_NUMB_laboratory", 0), -1);
  // Beating the boss replaces the -1 with the real number 6 and stores the two flags.
  again.CompleteLevel();
  EXPECT_EQ(Prefs::GetInt("FLOOR_NUMB_laboratory", 0), 6);
  EXPECT_EQ(Prefs::GetInt("BOSS_COMPLETED_laboratory", 0), 1);
  EXPECT_EQ(Prefs::GetInt("GRIND_AVAILABLE_laboratory", 0), 1);
  EXPECT_TRUE(reread.isCompleted());
  // Also once beaten, the boss tile plays the boss floor.
  again.ChooseSetting(LevelSetting::laboratory, true);
  EXPECT_EQ(again.levelFloor, -1);
  EXPECT_FALSE(LevelConfigMan::grindMode);
}

TEST_F(LevelConfigManTest, EndlessFloorsBringABossAfterTheSetCountAndTheCounterStaysBounded) {
  // With -1 stored, the story floors are done, so choosing the level without the boss tile starts
  // endless play.
  Prefs::SetInt("FLOOR_NUMB_library", -1);
  GameObject* drops = GameObject::Create("Drops");
  auto* ammo = drops->AddComponent<Brimvault::CollectableAmmoManager>();
  LevelConfigMan& man = NewManager();
  GameLevel& level = man.GetGameLevel(LevelSetting::library);
  level.infinityFloorNumber = 4;  // left over from a run that went home by another way
  man.ChooseSetting(LevelSetting::library, false);
  EXPECT_EQ(ammo->currentSetting, LevelSetting::library);
  EXPECT_TRUE(LevelConfigMan::grindMode);
  EXPECT_EQ(level.infinityFloorNumber, 0);

  std::vector<int> floors;
  for (int i = 0; i < 8; ++i) {
    man.CompleteFloor(true);
    floors.push_back(man.levelFloor);
    EXPECT_LE(level.infinityFloorNumber, 6);
  }
  // Four floors, then the boss on the fifth completion. From the sixth on the number holds at 6
  // instead of growing to 7 and 8.
  EXPECT_EQ(floors, (std::vector<int>{1, 2, 3, 4, -1, 6, 6, 6}));
  EXPECT_EQ(Prefs::GetInt("FLOOR_NUMB_library", 0), -1) << "endless floors leave the stored progress alone";
  // The pick is random, so only its range is checked: three endless floors allow 0 to 2.
  const int index = level.GetRandomFloorInfinityIndex();
  EXPECT_TRUE(index >= 0 && index < 3);
}

TEST_F(LevelConfigManTest, AnUnknownStoredSettingFallsBackAndMissingLevelsAreFaults) {
  Prefs::SetString("SETTING", "moon");
  LevelConfigMan& man = NewManager();
  EXPECT_EQ(man.setting->curSetting, LevelSetting::laboratory);
  EXPECT_TRUE(log.Contains("'moon' is not a level setting"));
  EXPECT_EQ(Prefs::GetInt("SETTING_LEVEL", 0), 1);

  // Returns the exception's text, or an empty string if nothing was thrown, so a missing throw
  // fails the comparison as well.
  auto message = [&](auto f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  // The fixture sets up only laboratory and library, so both settings asked for here are absent.
  // The texts are compared word for word.
  EXPECT_EQ(message([&] { man.GetGameLevel(LevelSetting::cyber); }), "There is founded level of setting: cyber");
  EXPECT_EQ(message([&] { man.GetConfigBySetting(LevelSetting::sewerage); }), "There is no config of setting: sewerage");
}

class LevelContentTest : public ContentFolderTest {};

TEST_F(LevelContentTest, ALevelWithoutEndlessFloorsIsAContentFault) {
  Write("levels/bare.json", R"({"setting": "cyber", "levelFloors": [{"roomsAmount": 2}]})");
  Write("levels/fine.json", R"({"setting": "cyber", "levelFloors": [{"roomsAmount": 2, "enemies": [
    {"enemyType": "tank", "difficulty": "Armored", "amount": 3}]}], "floorsForInfinityMode": [{"roomsAmount": 6}]})");
  Load();
  // The fault is expected when the level is fetched, not during Load. The message must name both
  // the file and the missing field.
  const std::string err = ErrorOf([] { Assets::Get<LevelScrObj>("bare"); });
  EXPECT_NE(err.find("levels/bare.json"), std::string::npos) << err;
  EXPECT_NE(err.find("floorsForInfinityMode"), std::string::npos) << err;
  // A faulty neighbour in the same folder does not stop a complete level from loading.
  const auto fine = Assets::Get<LevelScrObj>("fine");
  ASSERT_EQ(fine->levelFloors.size(), 1u);
  EXPECT_EQ(fine->levelFloors[0].enemies[0].type, EnemyType::tank);
  EXPECT_EQ(fine->levelFloors[0].enemies[0].amount, 3);
}
