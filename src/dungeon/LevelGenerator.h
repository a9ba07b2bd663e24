#pragma once
// The floor generator of the level scene. So far the floor is the scene's own start room: `load` reports
// the floor ready one frame later. Building floors from room templates is still to come.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"

class LevelGenerator : public Component {
 public:
  static inline SingleInstance<LevelGenerator, InstancePolicy::NewestWins> inst;
  static inline Event<> finishedGenerationEvent;

  void Awake() override;

  void load();

 private:
  Routine Generate();
};
