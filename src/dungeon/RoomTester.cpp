/*
 * Builds one room of the open scene by itself and puts a hero in it. Start picks the room, runs it
 * through init, stopPhysicsSim and activate in that order, then places the hero from the position
 * the room reports. It gives up with a log entry if there is no tagged room or no level to build
 * with.
 */
#include "dungeon/RoomTester.h"

#include "core/flow/Logger.h"
#include "dungeon/Room.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "progression/LevelScrObj.h"

REGISTER_COMPONENT(RoomTester, "RoomTester");

void RoomTester::Start() {
  std::vector<Room*> rooms;
  for (Room* room : FindObjectsOfType<Room>(true)) {
    if (room->gameObject().CompareTag("Room")) rooms.push_back(room);
  }
  if (rooms.empty()) {
    Logger::Log(true, "no object with tag Room were found on the scene");
    return;
  }
  // The first active room is taken; if all are inactive, the first one found stands in.
  Room* room = rooms.front();
  for (Room* r : rooms) {
    if (r->gameObject().activeInHierarchy()) {
      room = r;
      break;
    }
  }
  if (!testLevelConfig) {
    Log::Error("RoomTester has no test level to build {} with", room->gameObject().name);
    return;
  }
  // The order matters: init places the objects that activate then switches on, and the separation
  // body and box are put away in between.
  room->init(Vector3::zero(), 0, *testLevelConfig, floor);
  room->stopPhysicsSim();
  room->activate();
  // TestCharPos is an offset from the room's position. Without one the hero starts half a unit
  // above that position, so a room at (3, 0, 2) puts it at (3, 0.5, 2).
  const Vector3 heroPosition =
      room->transform().position() + (room->HasRoomPos() ? room->TestCharPos() : Vector3(0, 0.5f, 0));
  if (characterInst) Instantiate(*characterInst, heroPosition, Quaternion::identity());
  Log::Info("RoomTester: room {} built at {} {} size {} {}, {} objects, hero at {} {} {}", room->gameObject().name,
            room->transform().position().x, room->transform().position().z, room->TemplateSize().x,
            room->TemplateSize().z, room->everyRoomObj.size(), heroPosition.x, heroPosition.y, heroPosition.z);
}

void RoomTester::Describe(Fields<RoomTester>& f) {
  f("testLevelConfig", &RoomTester::testLevelConfig);
  f("characterInst", &RoomTester::characterInst);
  f("floor", &RoomTester::floor);
}
