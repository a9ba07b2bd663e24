#include "dungeon/MainRoom.h"

#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(MainRoom, "MainRoom");

void MainRoom::Awake() { inst.Claim(*this); }

Room* MainRoom::GetRoom() const { return GetComponent<Room>(); }

void MainRoom::lightUp() {
  if (Room* room = GetRoom()) room->lightUp();
}

void MainRoom::enter() {
  if (Room* room = GetRoom()) room->enterRoom();
}
