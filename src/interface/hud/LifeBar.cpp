/*
 * Polls the hero's lives in a named routine that OnEnable starts and OnDisable stops.
 */
#include "interface/hud/LifeBar.h"

#include "core/hero/Control.h"
#include "platform/content/TypeRegistry.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(LifeBar, "LifeBar");

void LifeBar::OnEnable() { StartRoutine("LifeRoutine", Live()); }

void LifeBar::OnDisable() { StopRoutine("LifeRoutine"); }

void LifeBar::UpdateValue() {
  // Without a hero the bar keeps its last value.
  if (!Control::isInitialized || !Control::instance) return;
  const int full = Control::instance->GetDefaultLifes();
  lifeBarSlider->SetValue(full > 0 ? static_cast<float>(Control::lifes) / static_cast<float>(full) : 0.0f);
}

Routine LifeBar::Live() {
  while (true) {
    // Reading before the wait spares an enabled bar an outdated first 0.2 s.
    UpdateValue();
    co_await RealSeconds{0.2f};
  }
}

}  // namespace Brimvault::UI
