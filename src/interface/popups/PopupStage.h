#pragma once
// For the "popup-stage" test scene: plays the end of a run without the floor, so a run-end popup can be
// seen (and clicked) on its own. At start it picks the setting and floor, gives the run its coins and
// ammunition, and `openAfter` seconds later opens the level controller's screen of type `screen`.
#include <vector>

#include "core/bullets/BulletType.h"
#include "core/screens/ScreenType.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "progression/LevelSetting.h"

namespace Brimvault::UI {

class PopupStage : public Component {
 public:
  struct RunAmmo {
    BulletType bulletType = BulletType::Base;
    int count = 0;
    static void Describe(Fields<RunAmmo>& f) {
      f("bulletType", &RunAmmo::bulletType);
      f("count", &RunAmmo::count);
    }
  };

  LevelSetting setting = LevelSetting::laboratory;
  int floor = 1;
  int runMoney = 0;
  std::vector<RunAmmo> runAmmo;
  ScreenType screen = ScreenType::PopupWin;
  float openAfter = 0.5f;

  void Start() override;

  static void Describe(Fields<PopupStage>& f) {
    f("setting", &PopupStage::setting);
    f("floor", &PopupStage::floor);
    f("runMoney", &PopupStage::runMoney);
    f("runAmmo", &PopupStage::runAmmo);
    f("screen", &PopupStage::screen);
    f("openAfter", &PopupStage::openAfter);
  }
};

}  // namespace Brimvault::UI
