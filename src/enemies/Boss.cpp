/*
 * Shows the boss life panel when a boss is enabled and closes it when the boss is disabled,
 * skipping both when no panel exists.
 */
#include "enemies/Boss.h"

#include "interface/hud/BossLifesPanel.h"
#include "platform/content/TypeRegistry.h"

namespace Brimvault::Enemies {

REGISTER_COMPONENT(Boss, "Boss");

void Boss::OnEnable() {
  if (UI::BossLifesPanel::instance) UI::BossLifesPanel::instance->Activate(this);
}

void Boss::OnDisable() {
  if (UI::BossLifesPanel::instance) UI::BossLifesPanel::instance->Deactivate();
}

}  // namespace Brimvault::Enemies
