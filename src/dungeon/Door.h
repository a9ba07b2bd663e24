#pragma once
// A door cut into a room's wall. So far it knows its room and which way it faces; opening, closing and
// starting the corridor passage are still to come.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Room;

class Door : public Component {
 public:
  Ref<Room> OwnerRoom;
  /// Points out of the room, through the door.
  Vector3 Normal{0, 0, 1};

  static void Describe(Fields<Door>& f);
};
