#pragma once
// A diagnostic for unattended runs: logs each room entered, each room cleared, when the doors of the
// room played in close or open, and each change of the hero's lives, so that a run can be checked by what
// it prints. When the game quits it
// logs where the main camera shows the lights of that room's doors.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Room;

class RoomTracer : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnApplicationQuit() override;

  static void Describe(Fields<RoomTracer>&) {}

 private:
  void onRoomEntered(Room* room, bool cleared);
  std::vector<Ref<Room>> watched_;
  Ref<Room> shown_;
  int doorsShown_ = -1;  // -1 unknown, 0 open, 1 closed
  int livesShown_ = -1;  // -1 before the hero is there
};
