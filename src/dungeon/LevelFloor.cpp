/*
 * Keeps the floor's rooms and counts the cleared ones in a routine that starts when the generation
 * ends. init must run before the finished event, because it makes the subscription that starts the
 * routine.
 */
#include "dungeon/LevelFloor.h"

#include <algorithm>

#include "dungeon/LevelGenerator.h"
#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(LevelFloor, "LevelFloor");

void LevelFloor::init(const Vector3& floorCenter, const Vector3& size) {
  center = floorCenter;
  gridWorldSize = size;
  cleared = false;
  LevelGenerator::finishedGenerationEvent.Add(this, &LevelFloor::onFinishedGeneratingLevel);
}

void LevelFloor::onFinishedGeneratingLevel() {
  LevelGenerator::finishedGenerationEvent.Remove(this, &LevelFloor::onFinishedGeneratingLevel);
  // Stops an earlier tracker so that two never count side by side.
  StopRoutine(roomTracker);
  roomTracker = StartRoutine(trackRooms());
}

Routine LevelFloor::trackRooms() {
  for (;;) {
    int clearedRooms = 0;
    for (const Ref<Room>& room : rooms) {
      if (room && room->IsClear()) ++clearedRooms;
    }
    const int total = static_cast<int>(rooms.size());
    // Three cleared rooms of four give 0.75; an empty floor gives 0 instead of dividing by zero.
    clearedPercentage = total == 0 ? 0 : std::clamp(static_cast<float>(clearedRooms) / static_cast<float>(total), 0.0f, 1.0f);
    // Nothing in this loop takes the flag back, so it holds until init resets it.
    if (clearedRooms == total) cleared = true;
    co_await Seconds{1};
  }
}
