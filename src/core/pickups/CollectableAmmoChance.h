#pragma once
// The ammunition drop chances: one growing chance per bullet kind, and one table of them per level
// setting. Chances are percentages; a roll draws from 0 to 100 and succeeds strictly below the chance.
#include <vector>

#include "core/bullets/BulletType.h"
#include "progression/LevelSetting.h"

namespace Brimvault {

class CollectableAmmoChance {
 public:
  BulletType bulletType = BulletType::Base;
  float baseChance = 10;
  float step = 1;
  float bossBoost = 1;

  float currentChance() const { return currentChance_; }
  void SetCurrentChance(float value) { currentChance_ = value; }

  void Initialize() { Reset(); }
  void Reset() { currentChance_ = baseChance; }
  /// A third of `step` more, within 0..100.
  void NextStep();
  /// Rolls once, with `bossBoost` added on a boss floor; a success starts the chance over.
  bool Do();

 private:
  float currentChance_ = 10;
};

struct CollectableAmmoSettingProperties {
  LevelSetting levelSetting = LevelSetting::laboratory;
  std::vector<CollectableAmmoChance> bulletChances;

  void Initialize() {
    for (auto& c : bulletChances) c.Initialize();
  }
  void Reset() {
    for (auto& c : bulletChances) c.Reset();
  }
};

}  // namespace Brimvault
