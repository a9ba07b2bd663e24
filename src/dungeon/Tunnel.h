#pragma once
// The corridor between two doors, with the spline the hero is carried along. Building its path and its
// tube mesh is still to come.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class BezierSpline;
class Door;
class Room;

class Tunnel : public Component {
 public:
  Ref<Door> door1;
  Ref<Door> door2;
  /// The rooms it joins.
  Ref<Room> r1;
  Ref<Room> r2;
  Ref<BezierSpline> spline;
  /// Corridors report no length, so a passage completes at once.
  float Length = 0;

  /// The door at the other end from `door`.
  Door* getOtherDoor(const Door& door) const;

  static void Describe(Fields<Tunnel>& f);
};
