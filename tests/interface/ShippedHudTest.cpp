// The shipped play scenes carry the HUD: in the level the life bar, the ready bullets, the pause and map
// buttons and a minimap of the generated floor; at home the settings button and no map.
#include <gtest/gtest.h>

#include <optional>

#include "core/GameTest.h"
#include "core/flow/GameManager.h"
#include "core/hero/Control.h"
#include "dungeon/MainRoom.h"
#include "dungeon/Minimap.h"
#include "dungeon/MinimapRoom.h"
#include "interface/hud/ScreenGamePlay.h"
#include "platform/content/ContentLoader.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Slider.h"

using Brimvault::UI::ScreenGamePlay;

namespace {
class ShippedHudTest : public GameTest {
 protected:
  ShippedHudTest() {
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*runtime);
  }
  // Looks through the direct children of the HUD screen only, and counts a child under an inactive
  // parent as inactive. An unknown name fails the test instead of merely returning false, so
  // EXPECT_FALSE(Active(...)) cannot pass because of a renamed object.
  static bool Active(const std::string& child) {
    const Transform& screen = ScreenGamePlay::inst->transform();
    for (int i = 0; i < screen.childCount(); ++i) {
      if (screen.GetChild(i)->gameObject().name == child) return screen.GetChild(i)->gameObject().activeInHierarchy();
    }
    ADD_FAILURE() << "no " << child;
    return false;
  }
  // Optional so that the loader can be built in the constructor body, after the physics settings
  // and world are in place.
  std::optional<ContentLoader> content;
};
}  // namespace

TEST_F(ShippedHudTest, TheLevelShowsItsHudAndAMapOfTheGeneratedFloor) {
  Control::lifes = 5;
  Enter(GameManager::GAME_SCENE_NAME);
  // Waits until the hero's object becomes active, for at most 600 frames, so a floor that does not
  // get built cannot hang the test.
  for (int i = 0; i < 600 && !Control::instance->gameObject().activeSelf(); ++i) Step(1);  // the floor is built
  Step(2);
  ASSERT_TRUE(ScreenGamePlay::inst);
  EXPECT_TRUE(ScreenGamePlay::inst->gameObject().activeInHierarchy());
  EXPECT_TRUE(Active("Life bar"));
  EXPECT_TRUE(Active("Pause"));
  EXPECT_FALSE(Active("Settings"));
  EXPECT_TRUE(Active("Map button"));
  EXPECT_FALSE(Active("Map popup"));
  EXPECT_FALSE(Active("Boss panel"));

  ASSERT_TRUE(Minimap::inst);
  ASSERT_FALSE(Minimap::inst->minirooms.empty());
  // A tree joining n rooms has n - 1 corridors, for example 6 for 7 rooms.
  EXPECT_EQ(Minimap::inst->minitunnels.size() + 1, Minimap::inst->minirooms.size()) << "a spanning tree of corridors";
  int heroMarks = 0;
  for (const Ref<MinimapRoom>& mark : Minimap::inst->minirooms) {
    // Exactly one room mark may show the hero, and it must be that of the room MainRoom reports,
    // placed where the minimap converts that room's world position.
    if (mark->playerHereMark->activeSelf()) {
      ++heroMarks;
      EXPECT_EQ(mark->room.Get(), MainRoom::inst->GetRoom());
      EXPECT_EQ(mark->transform().position(), Minimap::inst->worldPosToMinimap(MainRoom::inst->transform().position()));
    }
  }
  EXPECT_EQ(heroMarks, 1);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(ShippedHudTest, HomeShowsTheSettingsButtonAndNoMap) {
  Enter(GameManager::HOME_SCENE_NAME);
  Step(2);
  ASSERT_TRUE(ScreenGamePlay::inst);
  EXPECT_TRUE(Active("Settings"));
  EXPECT_FALSE(Active("Pause"));
  EXPECT_FALSE(Active("Map button"));
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
