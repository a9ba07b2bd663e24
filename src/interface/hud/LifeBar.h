#pragma once
// The hero's life bar: the share of lives left, read every 0.2 s of real time (so it follows hits even
// while the game is paused).
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"

namespace Brimvault::UI {

class LifeBar : public Component {
 public:
  Ref<Slider> lifeBarSlider;

  void OnEnable() override;
  void OnDisable() override;
  void UpdateValue();

  static void Describe(Fields<LifeBar>& f) { f("lifeBarSlider", &LifeBar::lifeBarSlider); }

 private:
  Routine Live();
};

}  // namespace Brimvault::UI
