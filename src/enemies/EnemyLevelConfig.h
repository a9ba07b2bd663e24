#pragma once
// Carried by every enemy template: its kind and toughness, read by the room spawner on the template itself.
#include "enemies/EnemyType.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class EnemyLevelConfig : public Component {
 public:
  EnemyType type = EnemyType::slowboat;
  Brimvault::Enemies::EnemyDifficulty difficulty = Brimvault::Enemies::EnemyDifficulty::Normal;

  static void Describe(Fields<EnemyLevelConfig>& f) {
    f("enemyType", &EnemyLevelConfig::type);
    f("difficulty", &EnemyLevelConfig::difficulty);
  }
};
