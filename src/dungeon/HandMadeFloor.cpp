/*
 * Runs once in Start and works through the authored lists in a fixed order: enemies into their
 * rooms, doors into their walls, corridors between doors, rooms off, then hero and camera into the
 * start room. Entries with unset references are skipped, so a half-filled scene still starts.
 * Without a start room it stops after the rooms are off.
 */
#include "dungeon/HandMadeFloor.h"

#include "core/camera/CameraFollow.h"
#include "core/pickups/CollectableAmmoManager.h"
#include "dungeon/Door.h"
#include "dungeon/MainRoom.h"
#include "dungeon/Room.h"
#include "dungeon/RoomObj.h"
#include "dungeon/Tunnel.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyNew.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

REGISTER_COMPONENT(HandMadeFloor, "HandMadeFloor");

void HandMadeFloor::Start() {
  // The drops follow the setting, as they do once a level is chosen.
  if (Brimvault::CollectableAmmoManager::instance) Brimvault::CollectableAmmoManager::instance->UpdateSetting(setting);
  for (const Ref<Room>& room : rooms) {
    if (!room) continue;
    for (Enemy* enemy : room->gameObject().GetComponentsInChildren<Enemy>(true)) {
      // Each Enemy goes into both lists of its room, while an EnemyNew goes into enemiesNew alone.
      room->enemies.emplace_back(enemy);
      room->allEnemies.emplace_back(enemy);
    }
    for (auto* boss : room->gameObject().GetComponentsInChildren<Brimvault::Enemies::EnemyNew>(true)) {
      room->enemiesNew.emplace_back(boss);
    }
  }
  for (const PlacedDoor& placed : doors) {
    if (!placed.door || !placed.room) continue;
    RoomObj* obj = placed.door->GetComponent<RoomObj>();
    if (!obj) {
      Log::Error("HandMadeFloor: door {} has no RoomObj", placed.door->gameObject().name);
      continue;
    }
    // The piece learns its room and setting before the door takes its place with it, the same
    // order LevelGenerator::CreateDoor keeps.
    obj->init(placed.room.Get(), setting);
    obj->activate();
    placed.door->init(obj, placed.face, setting);
  }
  // Corridors come after the door loop because they run between doors that already have their
  // place and facing.
  for (const Corridor& c : corridors) {
    if (c.tunnel && c.from && c.to) c.tunnel->init(*c.from, *c.to);
  }
  for (const Ref<Room>& room : rooms) {
    if (room) room->onDoneLightingDown();
  }
  MainRoom* start = MainRoom::inst.Get();
  if (!start) {
    Log::Error("HandMadeFloor: no start room");
    return;
  }
  // Must follow the loop above, which would otherwise darken the start room again.
  start->lightUp();
  if (hero) hero->transform().SetPosition(start->transform().position() + Vector3(0, 0.5f, 0));
  // The hero has moved by now, so the camera is updated for the new position before the room is
  // entered.
  if (CameraFollow::instance) CameraFollow::instance->UpdateCameraPosition();
  start->enter();
}

void HandMadeFloor::PlacedDoor::Describe(Fields<PlacedDoor>& f) {
  f("door", &PlacedDoor::door);
  f("room", &PlacedDoor::room);
  f("face", &PlacedDoor::face);
}

void HandMadeFloor::Corridor::Describe(Fields<Corridor>& f) {
  f("tunnel", &Corridor::tunnel);
  f("from", &Corridor::from);
  f("to", &Corridor::to);
}

void HandMadeFloor::Describe(Fields<HandMadeFloor>& f) {
  f("setting", &HandMadeFloor::setting);
  f("rooms", &HandMadeFloor::rooms);
  f("doors", &HandMadeFloor::doors);
  f("corridors", &HandMadeFloor::corridors);
  f("hero", &HandMadeFloor::hero);
}
