#pragma once
// The floor test scene: builds one floor of a level given in content and, once it is finished, lights
// every room so the whole floor can be seen from above.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "progression/LevelSetting.h"

class FloorViewer : public Component {
 public:
  LevelSetting setting = LevelSetting::laboratory;
  /// The floor to build: 1 for the first story floor, -1 for the boss floor.
  int floor = 1;

  void Start() override;
  void OnDestroy() override;

  static void Describe(Fields<FloorViewer>& f) {
    f("setting", &FloorViewer::setting);
    f("floor", &FloorViewer::floor);
  }

 private:
  void onFinished();
  bool subscribed_ = false;
};
