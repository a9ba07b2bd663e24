/*
 * Follows one boss at a time through its hit and death events. The boss reference doubles as the
 * record of the subscription: handlers are added when it is set and removed before it is cleared.
 */
#include "interface/hud/BossLifesPanel.h"

#include "enemies/Boss.h"
#include "platform/content/TypeRegistry.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(BossLifesPanel, "BossLifesPanel");

void BossLifesPanel::Awake() {
  instance.Claim(*this);
  Deactivate();
}

void BossLifesPanel::Activate(Enemies::Boss* shown) {
  // This also hides the panel, so it has to come before SetActive(true).
  if (Enemies::Boss* old = boss.Get(); old && old != shown) Deactivate();
  gameObject().SetActive(true);
  if (imgIcon) imgIcon->sprite = shown->spriteIcon;
  // Activating the same boss again adds no second pair of handlers.
  if (boss.Get() != shown) {
    shown->OnDead.Add(this, &BossLifesPanel::OnBossDead);
    shown->OnHitted.Add(this, &BossLifesPanel::OnBossHitted);
    boss = shown;
  }
  UpdateValue();
}

void BossLifesPanel::Deactivate() {
  if (Enemies::Boss* shown = boss.Get()) {
    shown->OnDead.Remove(this, &BossLifesPanel::OnBossDead);
    shown->OnHitted.Remove(this, &BossLifesPanel::OnBossHitted);
  }
  boss = nullptr;
  gameObject().SetActive(false);
}

void BossLifesPanel::UpdateValue() {
  const Enemies::Boss& b = *boss;
  // 3 of 4 lives gives 0.75; a count of 0 gives an empty bar.
  bossLifesBar->SetValue(b.lifesCount > 0 ? static_cast<float>(b.lifesCurrent) / static_cast<float>(b.lifesCount) : 0.0f);
}

void BossLifesPanel::OnBossHitted(Enemies::EnemyNew*, int) { UpdateValue(); }

void BossLifesPanel::OnBossDead(Enemies::EnemyNew*) { Deactivate(); }

}  // namespace Brimvault::UI
