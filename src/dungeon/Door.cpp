#include "dungeon/Door.h"

#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(Door, "Door");

void Door::Describe(Fields<Door>& f) {
  f("OwnerRoom", &Door::OwnerRoom);
  f("Normal", &Door::Normal);
}
