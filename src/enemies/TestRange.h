#pragma once
// Sets a test scene up the way a level run would: when it starts, the ammunition drops follow the given
// level setting's table and, as a room does when the hero enters it, the listed enemies get their drop.
#include <vector>

#include "enemies/Enemy.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "progression/LevelSetting.h"

class TestRange : public Component {
 public:
  LevelSetting setting = LevelSetting::laboratory;
  std::vector<Ref<Enemy>> dropOnDeath;

  void Start() override;

  static void Describe(Fields<TestRange>& f) {
    f("setting", &TestRange::setting);
    f("dropOnDeath", &TestRange::dropOnDeath);
  }
};
