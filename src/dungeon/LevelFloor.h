#pragma once
// The floor being played: its rooms, and once a second (from the end of the generation on) whether all
// of them are cleared.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector3.h"

class Room;

class LevelFloor : public Component {
 public:
  static inline SingleInstance<LevelFloor, InstancePolicy::NewestWins> inst;

  Vector3 center, gridWorldSize;
  std::vector<Ref<Room>> rooms;
  RoutineHandle roomTracker;
  bool cleared = false;
  float clearedPercentage = 0;

  void Awake() override { inst.Claim(*this); }
  void init(const Vector3& floorCenter, const Vector3& size);
  void addRoom(Room* room) { rooms.emplace_back(room); }
  bool IsClear() const { return cleared; }
  float getClearedPercentAmount() const { return clearedPercentage; }

  /// `cleared` may be authored for a hand-made test floor that has no rooms to track.
  static void Describe(Fields<LevelFloor>& f) { f("cleared", &LevelFloor::cleared); }

 private:
  void onFinishedGeneratingLevel();
  Routine trackRooms();
};
