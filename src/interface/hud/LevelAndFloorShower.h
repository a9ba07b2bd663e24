#pragma once
// A debug readout of the level and floor being played; it removes itself where there is no level manager.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class LevelAndFloorShower : public Component {
 public:
  Ref<Text> levelText, levelFloorText;

  void Start() override;
  void Update() override;

  static void Describe(Fields<LevelAndFloorShower>& f) {
    f("levelText", &LevelAndFloorShower::levelText);
    f("levelFloorText", &LevelAndFloorShower::levelFloorText);
  }
};
