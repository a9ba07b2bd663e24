/*
 * Passes animation clip events on to the enemy's PlaySFX. Describe binds the handlers by name so
 * that clips can call them, and without a baseEnemy they stay silent.
 */
#include "enemies/AnimSounds.h"

#include "enemies/Enemy.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

void MoveSFX::Describe(Fields<MoveSFX>& f) {
  f("moveSFX", &MoveSFX::moveSFX);
  f("moveSFX2", &MoveSFX::moveSFX2);
  f("baseEnemy", &MoveSFX::baseEnemy);
  f.Bind("Step", &MoveSFX::Step);
  f.Bind("Step2", &MoveSFX::Step2);
}

void MoveSFX::Step() {
  if (baseEnemy) baseEnemy->PlaySFX(moveSFX);
}

void MoveSFX::Step2() {
  if (baseEnemy) baseEnemy->PlaySFX(moveSFX2);
}

void AnimSFX::Describe(Fields<AnimSFX>& f) {
  f("sounds", &AnimSFX::sounds);
  f("baseEnemy", &AnimSFX::baseEnemy);
  f.Bind("PlaySFX", &AnimSFX::PlaySFX);
}

void AnimSFX::PlaySFX(int index) {
  // The index comes from clip data, so it is checked before the list is read: with three sounds, 0
  // to 2 pass and 3 is logged.
  if (index < 0 || index >= static_cast<int>(sounds.size())) {
    Log::Error("Index out of range!");
    return;
  }
  if (baseEnemy) baseEnemy->PlaySFX(sounds[index]);
}

REGISTER_COMPONENT(MoveSFX, "MoveSFX");
REGISTER_COMPONENT(AnimSFX, "AnimSFX");
