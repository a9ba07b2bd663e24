#include "dungeon/Room.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

void Room::lightUp() {
  currentRoom = this;
  gameObject().SetActive(true);
  activeRoom = this;
}

REGISTER_COMPONENT(Room, "Room");
