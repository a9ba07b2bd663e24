#include "dungeon/Room.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticResets.h"

REGISTER_COMPONENT(Room, "Room");

RESET_STATICS(Room) {
  Room::currentRoom = nullptr;
  Room::activeRoom = nullptr;
}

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
