#pragma once
// The floor generator of the level scene. So far the floor is the scene's own start room: `load` reports
// the floor ready one frame later. Building floors from room templates is still to come.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector3.h"

class Room;
class Tunnel;

class LevelGenerator : public Component {
 public:
  static inline SingleInstance<LevelGenerator, InstancePolicy::NewestWins> inst;
  static inline Event<> finishedGenerationEvent;
  /// The rooms have been placed and separated (the floor's size, the rooms).
  Event<const Vector3&, const std::vector<Room*>&> roomsReadyEvent;
  /// One corridor was made.
  Event<Tunnel*> createdTunnelEvent;

  void Awake() override;

  void load();

 private:
  Routine Generate();
};
