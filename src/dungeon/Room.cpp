#include "dungeon/Room.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(Room, "Room");

void Room::lightUp() {
  isLit = true;
  currentRoom = this;
  activeRoom = this;
}

void Room::lightDown() { isLit = false; }

void Room::enterRoom() {
  entered = true;
  activeRoom = this;
}

void Room::exitRoom() {}
