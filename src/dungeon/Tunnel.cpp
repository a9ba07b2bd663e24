#include "dungeon/Tunnel.h"

#include "dungeon/Door.h"
#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/spline/BezierSpline.h"

REGISTER_COMPONENT(Tunnel, "Tunnel");

Door* Tunnel::getOtherDoor(const Door& door) const { return door1.Get() == &door ? door2.Get() : door1.Get(); }

void Tunnel::Describe(Fields<Tunnel>& f) {
  f("door1", &Tunnel::door1);
  f("door2", &Tunnel::door2);
  f("r1", &Tunnel::r1);
  f("r2", &Tunnel::r2);
  f("spline", &Tunnel::spline);
  f("Length", &Tunnel::Length);
}
