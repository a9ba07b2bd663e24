/*
 * Numbers the enemy kinds and the toughness grades, and pairs the values with text names.
 */
#pragma once
// Which kind of enemy a template is and how tough: the floor configurations and the room spawner use both.
#include "platform/content/EnumNames.h"

// The values are written out, so a kind inserted between two others does not shift their numbers.
enum class EnemyType {
  slowboat = 0,
  angrybrain = 1,
  mimicry = 2,
  sadslug = 3,
  slytherin = 4,
  sweety = 5,
  tank = 6,
  Boss_MegaBro = 7,
  Boss_MegaBroTotem = 8,
  Unicorn = 9,
  Turret = 10,
  Boss_BookWorm = 11,
};
// Lists the kinds one by one, so a new enumerator needs its own entry here as well.
ENUM_NAMES(EnemyType, {EnemyType::slowboat, "slowboat"}, {EnemyType::angrybrain, "angrybrain"},
           {EnemyType::mimicry, "mimicry"}, {EnemyType::sadslug, "sadslug"}, {EnemyType::slytherin, "slytherin"},
           {EnemyType::sweety, "sweety"}, {EnemyType::tank, "tank"}, {EnemyType::Boss_MegaBro, "Boss_MegaBro"},
           {EnemyType::Boss_MegaBroTotem, "Boss_MegaBroTotem"}, {EnemyType::Unicorn, "Unicorn"},
           {EnemyType::Turret, "Turret"}, {EnemyType::Boss_BookWorm, "Boss_BookWorm"});

namespace Brimvault::Enemies {
enum class EnemyDifficulty { Normal = 0, Armored = 1 };
}  // namespace Brimvault::Enemies
// Stands outside the namespace, which is why the type and its values are fully qualified.
ENUM_NAMES(Brimvault::Enemies::EnemyDifficulty, {Brimvault::Enemies::EnemyDifficulty::Normal, "Normal"},
           {Brimvault::Enemies::EnemyDifficulty::Armored, "Armored"});
