/*
 * Shows an enemy's remaining lives on a slider and switches the bar's whole object on and off.
 */
#include "enemies/MobLifeBar.h"

#include "enemies/Enemy.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

void MobLifeBar::Describe(Fields<MobLifeBar>& f) {
  f("lifeBarSlider", &MobLifeBar::lifeBarSlider);
  f("baseEnemy", &MobLifeBar::baseEnemy);
}

void MobLifeBar::Show() {
  Activate();
  ShowLifes();
}

void MobLifeBar::Activate() { gameObject().SetActive(true); }

void MobLifeBar::Deactivate() { gameObject().SetActive(false); }

void MobLifeBar::ShowLifes() {
  // Full lives are the divisor below, so 0 leaves the slider as it was.
  if (!lifeBarSlider || !baseEnemy || baseEnemy->GetFullLifes() == 0) return;
  // Both casts keep the fraction: 1 life of 4 gives 0.25, where integer division would give 0.
  lifeBarSlider->SetValue(static_cast<float>(baseEnemy->GetCurrentLifes()) / static_cast<float>(baseEnemy->GetFullLifes()));
}

REGISTER_COMPONENT(MobLifeBar, "MobLifeBar");
