#pragma once
// Base of every object a room places from its template: wall pieces, props, enemies, bosses, doors.
// Between building and activation its colliders are off and its body kinematic, so the room moves as one.
#include <vector>

#include "dungeon/RoomTypes.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "progression/LevelSetting.h"

class Collider;
class Rigidbody;
class Room;

class RoomObj : public Component {
 public:
  RoomObjType type = RoomObjType::none;
  std::vector<Ref<Collider>> cols;
  Ref<Room> ownerRoom;
  Ref<Rigidbody> rb;

  Room* OwnerRoom() const { return ownerRoom.Get(); }

  void Awake() override;
  /// Joins the room: becomes a child of it, keeping its world position.
  virtual void init(Room* owner, LevelSetting setting);
  /// Switches the colliders on and lets the body move.
  void activate();

  static void Describe(Fields<RoomObj>& f);

 private:
  bool HasColliders() const;
};
