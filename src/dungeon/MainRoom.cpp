/*
 * Starts the hero's arrival on a floor: entering the start room first enters the Room on the same
 * object, then sets the arrival tube going.
 */
#include "dungeon/MainRoom.h"

#include "core/exits/Sucker.h"
#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(MainRoom, "MainRoom");

void MainRoom::Describe(Fields<MainRoom>& f) {
  f("inSucker", &MainRoom::inSucker);
  f.Check([](MainRoom& m, const ReadContext& cx) {
    if (!m.inSucker) cx.Sub("inSucker").Fail("the start room needs its arrival tube");
  });
}

void MainRoom::Awake() { inst.Claim(*this); }

Room* MainRoom::GetRoom() const { return GetComponent<Room>(); }

void MainRoom::lightUp() {
  if (Room* room = GetRoom()) room->lightUp();
}

void MainRoom::enter() {
  if (Room* room = GetRoom()) room->enterRoom();
  // The listener goes on before makeOut(), so an end raised within that call is heard too;
  // onGoneOut() takes it off again.
  inSucker->goneOutEvent.Add(this, &MainRoom::onGoneOut);
  inSucker->makeOut();
}

void MainRoom::onGoneOut() { inSucker->goneOutEvent.Remove(this, &MainRoom::onGoneOut); }
