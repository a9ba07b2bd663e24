/*
 * Drives the minimap with hand-made rooms and raised events instead of a generated floor. The
 * fixture builds mark and line templates, a camera and a minimap, then steps once so that the
 * minimap is subscribed before a test raises anything. A test then raises the generator's events
 * in the order of a real floor: rooms ready, tunnel created, generation finished. From there the
 * marks follow the hero's tunnel exits and the rooms' clear events.
 */
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "core/exits/ExitRoom.h"
#include "core/hero/Control.h"
#include "dungeon/Door.h"
#include "dungeon/LevelGenerator.h"
#include "dungeon/MainRoom.h"
#include "dungeon/Minimap.h"
#include "dungeon/MinimapRoom.h"
#include "dungeon/Room.h"
#include "dungeon/Tunnel.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"

namespace {
class MinimapTest : public GameTest {
 protected:
  MinimapTest() {
    generator = GameObject::Create("Generator")->AddComponent<LevelGenerator>();
    // The mark template: its marks and the scaled view.
    GameObject* mark = Proto("Mark");
    for (const char* child : {"Clear", "Player", "Exit", "View"}) Proto(child)->transform().SetParent(&mark->transform());
    MinimapRoom* room = mark->AddComponent<MinimapRoom>();
    // The child indexes follow the order of the names in the loop above, so the two must change
    // together.
    room->roomClearMark = &mark->transform().GetChild(0)->gameObject();
    room->playerHereMark = &mark->transform().GetChild(1)->gameObject();
    room->exitRoomMark = &mark->transform().GetChild(2)->gameObject();
    room->view = mark->transform().GetChild(3);
    GameObject* line = Proto("Line");
    line->AddComponent<MinimapRoomConnection>()->lr = line->AddComponent<LineRenderer>();

    runtime->Batch([&] {
      GameObject* cam = GameObject::Create("Minimap camera");
      Camera* c = cam->AddComponent<Camera>();
      c->orthographic = true;
      c->orthographicSize = 9;
      GameObject* go = GameObject::Create("Minimap");
      // The map stands away from the origin, so a conversion that forgets to add the map's own
      // position fails.
      go->transform().SetPosition({500, 0, 0});
      map = go->AddComponent<Minimap>();
      map->minimapRendCam = c;
      map->miniroomInst = room;
      map->minitunnelInst = line->GetComponent<MinimapRoomConnection>();
    });
    Step();  // the minimap subscribes when it starts
  }
  // Makes the object in the prototype scene, which keeps templates apart from the objects under
  // test.
  GameObject* Proto(const std::string& name) {
    return runtime->NewObject(name, std::make_unique<Transform>(), &runtime->prototypeScene());
  }
  Room* MakeRoom(const std::string& name, Vector3 at, float side) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    Room* room = go->AddComponent<Room>();
    BoxCollider* box = go->AddComponent<BoxCollider>();
    box->SetSize({side, side, side});
    room->collider = box;
    return room;
  }
  Door* MakeDoor(Room* room) {
    Door* door = GameObject::Create("Door", &room->transform())->AddComponent<Door>();
    door->OwnerRoom = room;
    return door;
  }
  static bool On(const Ref<GameObject>& mark) { return mark->activeSelf(); }

  LevelGenerator* generator = nullptr;
  Minimap* map = nullptr;
};
}  // namespace

TEST_F(MinimapTest, TheFloorMapsOntoTheCamerasView) {
  // An orthographic size of 9 is half the view's height, giving 18; the width of 32 fits a 16:9
  // view.
  EXPECT_EQ(map->minimapArea, Vector3(32, 0, 18));
  // 160 x 90 onto 32 x 18 is a scale of 0.2, so world x 40 becomes 500 + 8 = 508.
  map->levelFloorSize = {160, 0, 90};
  const std::pair<Vector3, Vector3> cases[] = {
      {{-80, 0, -45}, {484, 0, -9}}, {{40, 0, -45}, {508, 0, -9}}, {{0, 0, 0}, {500, 0, 0}}, {{80, 0, 45}, {516, 0, 9}}};
  for (const auto& [world, onMap] : cases) EXPECT_EQ(map->worldPosToMinimap(world), onMap) << world.x << ", " << world.z;
}

TEST_F(MinimapTest, MarksAreSizedAgainstTheBiggestRoomAndFollowTheHero) {
  Room* start = MakeRoom("Start", {-40, 0, -20}, 30);
  start->gameObject().AddComponent<MainRoom>();
  Room* exit = MakeRoom("Exit", {40, 0, 20}, 20);
  exit->gameObject().AddComponent<ExitRoom>();
  Room* side = MakeRoom("Side", {0, 0, 30}, 30);
  generator->roomsReadyEvent.Raise({160, 0, 90}, {Ref<Room>(start), Ref<Room>(exit), Ref<Room>(side)});
  Tunnel* tunnel = GameObject::Create("Tunnel")->AddComponent<Tunnel>();
  tunnel->r1 = start;
  tunnel->r2 = exit;
  generator->createdTunnelEvent.Raise(tunnel);
  LevelGenerator::finishedGenerationEvent.Raise();
  Step();

  ASSERT_EQ(map->minirooms.size(), 3u);
  MinimapRoom& a = *map->minirooms[0];
  MinimapRoom& b = *map->minirooms[1];
  MinimapRoom& c = *map->minirooms[2];
  EXPECT_EQ(a.transform().position(), map->worldPosToMinimap({-40, 0, -20}));
  EXPECT_EQ(a.view->localScale(), Vector3(1, 1, 1));
  // The biggest room has side 30 and gets scale 1, so the exit room of side 20 gets 20 / 30 =
  // 0.667.
  EXPECT_NEAR(b.view->localScale().x, 0.667f, 1e-3f);
  EXPECT_NEAR(b.view->localScale().z, 0.667f, 1e-3f);
  ASSERT_EQ(map->minitunnels.size(), 1u);
  // Point 1 of the line is the end at r2, the exit room.
  EXPECT_EQ(map->minitunnels[0]->lr->GetPosition(1), map->worldPosToMinimap({40, 0, 20}));

  // The room with MainRoom carries the player mark before any tunnel exit has been raised.
  EXPECT_TRUE(On(a.playerHereMark));
  EXPECT_TRUE(On(b.exitRoomMark));
  EXPECT_FALSE(On(b.playerHereMark));
  // The door's OwnerRoom tells the minimap where the hero came out, so the mark moves from the
  // start room to the side room.
  Control::OnPlayerTunnelExit.Raise(MakeDoor(side));
  EXPECT_FALSE(On(a.playerHereMark));
  EXPECT_TRUE(On(c.playerHereMark));

  c.gameObject().SetActive(false);  // a hidden map still takes the clear notice
  side->roomClearEvent.Raise();
  c.gameObject().SetActive(true);
  EXPECT_TRUE(On(c.roomClearMark));
  // The minimap drops its listener once the room is clear.
  EXPECT_EQ(side->roomClearEvent.count(), 0u);

  // Once the floor is built the minimap listens no more.
  generator->roomsReadyEvent.Raise({160, 0, 90}, {Ref<Room>(start)});
  EXPECT_EQ(map->minirooms.size(), 3u);
}
