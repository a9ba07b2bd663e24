#pragma once
// The start room of a floor, where the hero appears when the floor is ready.
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class Room;

class MainRoom : public Component {
 public:
  static inline SingleInstance<MainRoom, InstancePolicy::NewestWins> inst;

  void Awake() override;

  /// The room on this object.
  Room* GetRoom() const;
  void lightUp();
  /// Enters the start room.
  void enter();
};
