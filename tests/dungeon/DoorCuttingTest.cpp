// Cutting doors into the shipped room walls: the inside-room test, bending off corners, replacing the wall
// piece, doors beside inner walls, rocks and doors already cut, and clearing the space in front.
#include "dungeon/ShippedContentTest.h"
#include "dungeon/Door.h"
#include "dungeon/LevelGenerator.h"
#include "dungeon/Room.h"
#include "dungeon/RoomObj.h"
#include "dungeon/Wall.h"
#include "platform/animation/Animator.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "progression/LevelScrObj.h"

class DoorCuttingTest : public ShippedContentTest {
 protected:
  // The generator is made by the scene's builder, so it is null until the scene has been entered.
  DoorCuttingTest() {
    Scenes({{"doors", [&] { generator = Instantiate(*content->Template("level-generator"))->GetComponent<LevelGenerator>(); }}});
    Enter("doors");
    generator->levelConfig = Assets::Get<LevelScrObj>("laboratory").get();
  }
  /// A 12 x 10 room (small-1) with its objects switched on, standing at `at`.
  Room* PlaceRoom(const Vector3& at) {
    Room* room = generator->createRoom(*content->Template("room-small-1")->GetComponent<Room>(), at, 2);
    room->activate();
    // The inside-room test goes by this list, so a room placed by hand has to be entered in it.
    generator->rooms.emplace_back(room);
    return room;
  }
  // The position is in world space, while the checks on wall pieces use positions local to the
  // room. The object is tied to its room and setting before it is activated.
  RoomObj* Place(const std::string& name, Room& room, const Vector3& world) {
    RoomObj* obj = Instantiate(*content->Template(name)->GetComponent<RoomObj>(), world, Quaternion::identity());
    obj->init(&room, LevelSetting::laboratory);
    obj->activate();
    return obj;
  }
  LevelGenerator* generator = nullptr;
};

// For a 12 x 10 template centred on (10, 10) the range is x 3.5 to 15.5 and z 4.5 to 14.5. That is
// the full size moved half a cell toward the negative side, with the limits themselves outside.
TEST_F(DoorCuttingTest, APointIsInsideARoomStrictlyWithinHalfItsTemplateLessHalfACell) {
  GameObject* go = GameObject::Create("Room");
  go->transform().SetPosition({10, 0, 10});
  Room* room = go->AddComponent<Room>();
  room->templateSize = {12, 0, 10};
  // Replaces the whole list, so no other room can answer for a point.
  generator->rooms = {room};
  struct Case {
    float x, z;
    bool inside;
  };
  for (const Case c : {Case{3.6f, 10, true}, Case{3.5f, 10, false}, Case{15.4f, 10, true}, Case{15.5f, 10, false},
                       Case{10, 4.6f, true}, Case{10, 4.5f, false}, Case{10, 14.4f, true}, Case{10, 14.5f, false}}) {
    EXPECT_EQ(generator->IsWorldPointInsideRoom({c.x, 0, c.z}), c.inside) << c.x << ", " << c.z;
  }
}

TEST_F(DoorCuttingTest, ADoorBendsOffTheCornerTakesThePiecesPlaceAndASecondCorridorGetsItsOwn) {
  Room* room = PlaceRoom({20, 0, 20});
  // From the centre, an aim of (-8, -10) crosses the bottom wall at z -5 halfway along, which is x
  // -4.
  const Vector3 p = room->transform().position();
  // Aimed at the bottom wall's piece at local x -4, two cells from the corner band's edge.
  Door* door = generator->findAndMakeDoor(p, p + Vector3(-8, 0, -10));
  ASSERT_NE(door, nullptr);
  // The door lands one cell nearer the middle than the piece aimed at, at -3 instead of -4.
  EXPECT_EQ(door->transform().localPosition(), Vector3(-3, 0, -5));
  EXPECT_EQ(door->Normal, Vector3(0, 0, 1)) << "the replaced piece faced into the room";
  EXPECT_LT((door->transform().forward() - Vector3(0, 0, 1)).magnitude(), 1e-5f);
  EXPECT_EQ(door->OwnerRoom.Get(), room);
  ASSERT_EQ(room->doors.size(), 1u);
  // The level's setting is laboratory, so of the door's variants the lab one is switched on.
  EXPECT_TRUE(door->labDoor->gameObject().activeSelf());
  EXPECT_FALSE(door->cyberDoor->gameObject().activeSelf());
  // Skips pieces already marked for destruction, because a replaced wall stays in the hierarchy
  // until the frame ends. Inactive pieces are searched too.
  auto wallAt = [&](const Vector3& local) {
    for (Wall* w : room->gameObject().GetComponentsInChildren<Wall>(true)) {
      if (w->transform().localPosition() == local && !w->gameObject().IsDestroyPending()) return true;
    }
    return false;
  };
  EXPECT_FALSE(wallAt({-3, 0, -5}));
  // After the step the marked piece is really gone, and the piece that was aimed at must have
  // survived.
  Step();
  EXPECT_TRUE(wallAt({-4, 0, -5}));

  // The same aim meets the new door: the next free piece toward the wall's middle is cut instead.
  Door* second = generator->findAndMakeDoor(p, p + Vector3(-8, 0, -10));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, door);
  // The piece at -3 is now a door, so the search moves one more cell toward the middle.
  EXPECT_EQ(second->transform().localPosition(), Vector3(-2, 0, -5));
}

TEST_F(DoorCuttingTest, InnerWallsKeepTheirPlaceRocksGiveNoDoorAndClearingSparesCornersAndDoors) {
  Room* room = PlaceRoom({0, 0, 0});
  const Vector3 p = room->transform().position();
  // Stands between the room's centre and the bottom wall, so the aim meets it first. The door
  // takes its position, but unlike an outer wall piece it is not removed.
  RoomObj* inner = Place("inner-wall", *room, p + Vector3(0, 0, -2));
  Door* door = generator->findAndMakeDoor(p, p + Vector3(0, 0, -10));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->transform().position(), inner->transform().position());
  EXPECT_FALSE(inner->gameObject().IsDestroyPending());

  // The mask is widened so that the search meets the rock at x 3 before the wall behind it; a rock
  // cannot be replaced, so the result is null.
  generator->swapWallForTileMask = LayerMask(LayerMask::GetMask("MainWall", "RicochetElement"));
  Place("rock", *room, p + Vector3(3, 0, 0));
  // Emptied so that the comparison below sees only what the next calls log.
  log.Clear();
  Door* none = generator->findAndMakeDoor(p, p + Vector3(10, 0, 0));
  EXPECT_EQ(none, nullptr);
  // A null door is reported and nothing is cleared; no exception is thrown, so a failed cut can be
  // passed straight on.
  generator->clearSpaceInFrontOfDoor(none);
  EXPECT_EQ(log.errors(), std::vector<std::string>{"Door is null!"});

  Door* cut = generator->findAndMakeDoor(p, p + Vector3(0, 0, 10));  // the top wall, facing back
  ASSERT_NE(cut, nullptr);
  const Vector3 at = cut->transform().position();
  // The top wall's door faces -z, so these three objects stand in the space in front of it. All
  // lie within reach, and their kind alone decides which of them goes.
  RoomObj* prop = Place("prop-1x1", *room, at + Vector3(0, 0, -1));
  RoomObj* corner = Place("corner-wall", *room, at + Vector3(0, 0, -1.3f));
  RoomObj* otherDoor = Place("door", *room, at + Vector3(0, 0, -0.8f));
  generator->clearSpaceInFrontOfDoor(cut);
  EXPECT_TRUE(prop->gameObject().IsDestroyPending());
  EXPECT_FALSE(corner->gameObject().IsDestroyPending());
  EXPECT_FALSE(otherDoor->gameObject().IsDestroyPending());
  // The door's own parts lie in the cleared space as well and must not be removed with the props.
  for (Transform* child : cut->transform().children()) EXPECT_FALSE(child->gameObject().IsDestroyPending());
  // The one error is still that of the null door; clearing for a real door logs none.
  EXPECT_TRUE(log.errors().size() == 1) << log.errors().back();
}
