#pragma once
// For test scenes: joins rooms placed by hand the way a generated floor is joined (the doors take their
// place in their rooms, corridors run between them, each room lists the enemies it holds), switches every
// room off, and starts the hero in the start room as a level does.
#include <vector>

#include "dungeon/RoomTypes.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "progression/LevelSetting.h"

class Door;
class Room;
class Tunnel;

class HandMadeFloor : public Component {
 public:
  struct PlacedDoor {
    Ref<Door> door;
    Ref<Room> room;
    /// The wall the door stands in, by the direction into the room.
    WallFace face = WallFace::forward;
    static void Describe(Fields<PlacedDoor>& f);
  };
  struct Corridor {
    Ref<Tunnel> tunnel;
    Ref<Door> from, to;
    static void Describe(Fields<Corridor>& f);
  };

  LevelSetting setting = LevelSetting::laboratory;
  std::vector<Ref<Room>> rooms;
  std::vector<PlacedDoor> doors;
  std::vector<Corridor> corridors;
  Ref<GameObject> hero;

  void Start() override;

  static void Describe(Fields<HandMadeFloor>& f);
};
