#pragma once
// The room-template test scene: builds the scene's room as a floor would, lays it out and puts a hero in
// it, at its player-position tile when it has one.
#include <memory>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class LevelScrObj;

class RoomTester : public Component {
 public:
  static inline SingleInstance<RoomTester, InstancePolicy::NewestWins> instance;

  std::shared_ptr<LevelScrObj> testLevelConfig;
  Ref<GameObject> characterInst;
  int floor = 0;

  void Awake() override { instance.Claim(*this); }
  void Start() override;

  static void Describe(Fields<RoomTester>& f);
};
