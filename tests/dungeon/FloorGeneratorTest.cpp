// Whole floors from the shipped templates: rooms, corridors and doors per room count, the event order,
// the state the separation leaves, every room reachable from the start, and the content faults.
#include <map>
#include <queue>
#include <set>

#include "dungeon/ShippedContentTest.h"
#include "dungeon/Door.h"
#include "dungeon/LevelFloor.h"
#include "dungeon/LevelGenerator.h"
#include "dungeon/Room.h"
#include "dungeon/Tunnel.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Random.h"
#include "progression/LevelConfigMan.h"

// Fixture that runs the shipped level manager and level generator on a small config of its own, so
// a test sets the room count and seed and then reads the finished floor from `generator`.
class FloorGeneratorTest : public ShippedContentTest {
 protected:
  FloorGeneratorTest() {
    level->name = "test";
    // Three different room counts, so a test of an endless floor can tell which entry the
    // generator drew.
    level->floorsForInfinityMode = {{6, {}}, {7, {}}, {8, {}}};
  }

  /// Builds one floor of `level` and steps until it is finished (or a backstop passes).
  void Generate(int floor, bool grind = false) {
    Scenes({{"floor", [&] {
               Instantiate(*content->Template("level-manager"));
               generator = Instantiate(*content->Template("level-generator"))->GetComponent<LevelGenerator>();
             }}});
    Enter("floor");
    LevelConfigMan& man = *LevelConfigMan::instance;
    // The first level gets the fixture's config, so edits a test makes to `level` before calling
    // Generate decide the floor.
    man.levels.front().config = level;
    man.currentSetting = level->setting;
    man.levelFloor = floor;
    LevelConfigMan::grindMode = grind;
    if (grind) man.levels.front().currentFloor = level->floorsCount() + 1;  // endless once the story is done
    finished = 0;
    order.clear();
    // The event is static and outlives the scene. Without the clear, a second Generate in one test
    // would count each finish twice.
    LevelGenerator::finishedGenerationEvent.Clear();
    LevelGenerator::finishedGenerationEvent.Add(nullptr, [this] {
      ++finished;
      order.push_back('F');
    });
    // These two events belong to the generator just made, so no old listeners need clearing. All
    // listeners are in place before load() so that no event is missed.
    generator->roomsReadyEvent.Add(nullptr, [this](Vector3, const std::vector<Ref<Room>>&) { order.push_back('R'); });
    generator->createdTunnelEvent.Add(nullptr, [this](Tunnel*) { order.push_back('T'); });
    generator->load();
    // At most 400 frames of 0.2 s, or 80 simulated seconds. When generation stops on a fault,
    // `finished` stays 0 and the caller checks it.
    for (int i = 0; i < 400 && finished == 0; ++i) Step(1, 0.2f);  // ten physics steps a frame
  }

  /// Rooms reached from the start room through door, corridor, door.
  std::set<Room*> Reachable() const {
    // Breadth-first search from room 0, which counts as reached from the outset.
    std::set<Room*> seen{generator->getRoomByIndex(0)};
    std::queue<Room*> todo;
    todo.push(generator->getRoomByIndex(0));
    while (!todo.empty()) {
      Room* room = todo.front();
      todo.pop();
      for (const Ref<Door>& door : room->doors) {
        if (!door || door->tunnel.Get() == nullptr) continue;
        Door* other = door->getOtherDoor();
        // insert().second is true only the first time a room is met, so no room is queued twice
        // and the walk ends even if corridors form a loop.
        if (other && other->OwnerRoom && seen.insert(other->OwnerRoom.Get()).second) todo.push(other->OwnerRoom.Get());
      }
    }
    return seen;
  }

  std::shared_ptr<LevelScrObj> level = std::make_shared<LevelScrObj>();
  LevelGenerator* generator = nullptr;
  int finished = 0;
  // One letter per event since the last Generate: R for rooms ready, T for a tunnel, F for
  // finished.
  std::string order;
};

TEST(FloorGeometryTest, DiscPointsAndFloorSizes) {
  struct Point {
    float a, u1, u2;
    Vector3 expected;
  };
  // The expected points fit a radius share of u1 + u2, folded back above 1, with halves rounded to
  // even. 0.75 + 0.5 = 1.25 folds to 0.75, and 7.5 becomes 8; 0.125 + 0.125 gives 2.5, which
  // becomes 2. The first number is a share of a full turn, so 0.75 points along -z.
  for (const Point& p : {Point{0, 0.75f, 0.5f, {8, 0, 0}}, Point{0, 0.125f, 0.125f, {2, 0, 0}},
                         Point{0.75f, 0.5f, 0.5f, {0, 0, -10}}}) {
    EXPECT_EQ(LevelGenerator::getRandomPointInCircle(10, p.a, p.u1, p.u2), p.expected) << p.a << " " << p.u1 << " " << p.u2;
  }
  EXPECT_EQ(LevelGenerator::FloorSize({{{0, 0, -7}, {15, 15, 15}}}), Vector3(44, 0, 44));
  // The sides fit twice the sum of a room's offset and its box side: 2 * (21 + 16) = 74. List
  // order counts, as the same two rooms swapped give 2 * (15 + 20) = 70.
  EXPECT_EQ(LevelGenerator::FloorSize({{{21, 0, 0}, {16, 16, 16}}, {{15, 0, 0}, {20, 20, 20}}}), Vector3(74, 0, 74));
  EXPECT_EQ(LevelGenerator::FloorSize({{{15, 0, 0}, {20, 20, 20}}, {{21, 0, 0}, {16, 16, 16}}}), Vector3(70, 0, 70));
}

TEST_F(FloorGeneratorTest, AFloorGetsItsRoomsCorridorsAndDoorsAndEndsAtRest) {
  struct Case {
    int roomsAmount, rooms, corridors;
  };
  // A floor has two rooms more than its configured amount and one corridor fewer than its rooms: 5
  // gives 7 rooms and 6 corridors.
  for (const Case c : {Case{1, 3, 2}, Case{5, 7, 6}}) {
    level->levelFloors = {{c.roomsAmount, {}}};
    Random::InitState(11);
    Generate(1);
    ASSERT_EQ(finished, 1) << c.roomsAmount;
    EXPECT_EQ(order, "R" + std::string(static_cast<std::size_t>(c.corridors), 'T') + "F");
    ASSERT_EQ(generator->rooms.size(), static_cast<std::size_t>(c.rooms));
    EXPECT_EQ(generator->tunnels.size(), static_cast<std::size_t>(c.corridors));
    std::size_t doors = 0;
    for (const Ref<Room>& room : generator->rooms) {
      doors += room->doors.size();
      const Vector3 p = room->transform().position();
      EXPECT_EQ(p, Vector3(std::round(p.x), 0, std::round(p.z)));
      EXPECT_FALSE(room->gameObject().activeSelf());
    }
    // A corridor has a door at both ends, so 6 corridors need 12 doors.
    EXPECT_EQ(doors, static_cast<std::size_t>(2 * c.corridors));
    for (std::size_t i = 0; i < generator->rooms.size(); ++i) {
      for (std::size_t j = i + 1; j < generator->rooms.size(); ++j) {
        const Room& a = *generator->rooms[i];
        const Room& b = *generator->rooms[j];
        const Vector3 d = a.transform().position() - b.transform().position();
        // Boxes may overlap by up to one unit, because rounding two positions to whole numbers can
        // bring them that much closer. Two rooms of side 22 must be at least 21 apart on x or z.
        const float reach = (a.Size().x + b.Size().x) / 2 - 1;
        EXPECT_FALSE(std::fabs(d.x) < reach && std::fabs(d.z) < reach) << "rooms " << i << " and " << j << " overlap";
      }
    }
    EXPECT_TRUE(Physics::autoSimulation);
    // With one corridor fewer than rooms, reaching all of them also means that the corridors form
    // no loop.
    EXPECT_EQ(Reachable().size(), generator->rooms.size());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  }
}

TEST_F(FloorGeneratorTest, BossAndEndlessFloorsTakeTheirOwnRoomCounts) {
  level->levelFloors = {{4, {}}};
  Random::InitState(3);
  Generate(-1);
  ASSERT_EQ(finished, 1);
  ASSERT_EQ(generator->rooms.size(), 3u);
  // rfind with position 0 tests for a prefix, so anything after "Room boss" in the name is
  // ignored.
  EXPECT_EQ(generator->rooms[2]->gameObject().name.rfind("Room boss", 0), 0u) << generator->rooms[2]->gameObject().name;

  Generate(0, true);
  ASSERT_EQ(finished, 1);
  // The generator draws the entry itself, so the expected count is read back through
  // levelFloorIndex: 6, 7 or 8, plus 2.
  EXPECT_EQ(generator->rooms.size(),
            static_cast<std::size_t>(level->floorsForInfinityMode[static_cast<std::size_t>(generator->levelFloorIndex)].roomsAmount + 2));
}

TEST_F(FloorGeneratorTest, EveryRoomOfEveryShippedRoomCountIsReachable) {
  // A set, because settings may share room counts and each count needs its 20 seeds only once.
  std::set<int> counts;
  for (const char* setting : {"laboratory", "sewerage", "library", "cyber"}) {
    const auto shipped = Assets::Get<LevelScrObj>(setting);
    for (const auto& f : shipped->levelFloors) counts.insert(f.roomsAmount);
    for (const auto& f : shipped->floorsForInfinityMode) counts.insert(f.roomsAmount);
  }
  for (const int amount : counts) {
    level->levelFloors = {{amount, {}}};
    for (unsigned seed = 1; seed <= 20; ++seed) {
      Random::InitState(seed);
      Generate(1);
      ASSERT_EQ(finished, 1) << amount << " rooms, seed " << seed;
      // Comparing with amount + 2 rather than rooms.size() also catches a floor that is short of
      // rooms.
      EXPECT_EQ(Reachable().size(), static_cast<std::size_t>(amount + 2)) << amount << " rooms, seed " << seed;
    }
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(FloorGeneratorTest, BadContentIsOneErrorAndNoFloorAndLeavingMidSeparationRestoresThePhysics) {
  level->levelFloors = {{0, {}}};
  Generate(1);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(generator->rooms.empty()) << "nothing is made before the fault is found";

  log.Clear();
  level->levelFloors = {{2, {}}};
  level->smallRooms = level->mediumRooms = level->bigRooms = false;
  Generate(1);
  EXPECT_EQ(finished, 0);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors().front(), "there is no possible room sizes. quit and check your config properly");
  // The floor would have had 2 + 2 = 4 rooms; two of them exist when the missing sizes stop it.
  EXPECT_EQ(generator->rooms.size(), 2u);
  EXPECT_TRUE(Physics::autoSimulation);

  // The scene goes while the rooms are still being pushed apart.
  level->smallRooms = true;
  level->levelFloors = {{6, {}}};
  // Generate would step until the floor is finished, so the setup is repeated here with a second
  // scene to leave for.
  Scenes({{"floor", [&] {
             Instantiate(*content->Template("level-manager"));
             generator = Instantiate(*content->Template("level-generator"))->GetComponent<LevelGenerator>();
           }},
          {"after", [] {}}});
  Enter("floor");
  LevelConfigMan::instance->levels.front().config = level;
  LevelConfigMan::instance->currentSetting = level->setting;
  LevelConfigMan::instance->levelFloor = 1;
  generator->load();
  Step(1);
  // This shows that separation is still running after one step; otherwise the check after the
  // scene change would prove nothing.
  EXPECT_FALSE(Physics::autoSimulation);
  Enter("after");
  EXPECT_TRUE(Physics::autoSimulation);
}
