#pragma once
// The enemy's life bar, a slider on a canvas placed in the world above it. It shows from the first hit
// that does not kill and hides at death and at rebirth; its object starts as authored.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Enemy;
class Slider;

class MobLifeBar : public Component {
 public:
  Ref<Slider> lifeBarSlider;
  Ref<Enemy> baseEnemy;

  void Initialize(Enemy& enemy) { baseEnemy = &enemy; }
  void Show();
  void Activate();
  void Deactivate();
  /// The share of lives left, from 0 to 1.
  void ShowLifes();

  static void Describe(Fields<MobLifeBar>& f);
};
