// The shipped room templates: each keeps its middle free for the hero's arrival and builds for every
// level without a logged fault.
#include <filesystem>

#include "dungeon/ShippedContentTest.h"
#include "dungeon/Room.h"
#include "dungeon/RoomObj.h"
#include "dungeon/SpawnerTiles.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tilemap/RoomTemplate.h"
#include "progression/LevelScrObj.h"

namespace fs = std::filesystem;

// Holds the shipped room templates to two rules. The first pass reads each file in the rooms
// folder and wants the middle cells empty; the second creates each named room under four settings,
// initialises and activates it, and looks at what was built. Errors pile up in one log, checked
// once at the end.
class ShippedRoomsTest : public ShippedContentTest {
 protected:
};

TEST_F(ShippedRoomsTest, EveryRoomKeepsItsMiddleFreeAndBuildsInEverySetting) {
  int rooms = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(BRIMVAULT_CONTENT_DIR) / "rooms")) {
    const std::string name = entry.path().stem().string();
    const auto room = Assets::Get<RoomTemplate>(name);
    const int cx = room->width / 2, cz = room->height / 2;
    for (const auto& [cell, tile] : room->cells) {
      // Covers a block of three by three cells: a width of 10 gives centre 5 and columns 4 to 6.
      // The cell's y runs along the room's depth.
      EXPECT_FALSE(std::abs(cell.x - cx) <= 1 && std::abs(cell.y - cz) <= 1)
          << name << " holds " << tile->name << " in its middle at " << cell.x << "," << cell.y;
    }
    ++rooms;
  }
  // Matches the nine names listed below; a new room file needs both changed.
  EXPECT_EQ(rooms, 9);

  for (const char* setting : {"laboratory", "sewerage", "library", "cyber"}) {
    const auto level = Assets::Get<LevelScrObj>(setting);
    for (const char* name : {"room-start", "room-exit", "room-small-1", "room-small-2", "room-medium-1", "room-medium-2",
                             "room-big-1", "room-big-2", "room-boss"}) {
      Room* room = Instantiate(*content->Template(name)->GetComponent<Room>());
      const bool quiet = std::string(name) == "room-start" || std::string(name) == "room-exit" ||
                         std::string(name) == "room-boss";
      room->init({0, 0, 0}, 0, *level, quiet ? -2 : 4);
      room->activate();
      EXPECT_GT(room->everyRoomObj.size(), 20u) << name;
      if (!quiet) {
        EXPECT_FALSE(room->enemies.empty()) << name << " in " << setting;
      }
      Destroy(&room->gameObject());
      // Lets the destruction take effect before the next room is built.
      Step();
    }
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
