/*
 * Passes clip events to the slytherin, either to its current state or to its colliders, and does
 * nothing without a `baseEnemy`.
 */
#include "enemies/slytherin/SlytherinAnimTrigger.h"

#include "enemies/slytherin/Slytherin.h"
#include "platform/content/TypeRegistry.h"

void SlytherinAnimTrigger::ShotTrigger() {
  if (baseEnemy) baseEnemy->StateTriggered();
}

// Sets the state itself because after a hit there is no current state to do it. The dead are
// turned away here, since `SetState` bars them only from walking.
void SlytherinAnimTrigger::Disappeared() {
  if (!baseEnemy || baseEnemy->isDead()) return;
  baseEnemy->SetState(baseEnemy->walkingUndergroundState.Get());
  baseEnemy->StateTriggered();
}

void SlytherinAnimTrigger::Appeared() {
  if (baseEnemy) baseEnemy->StateTriggered();
}

void SlytherinAnimTrigger::ActivateTriggers() {
  if (baseEnemy) baseEnemy->SetActiveColliders(true);
}

void SlytherinAnimTrigger::DeactivateTriggers() {
  if (baseEnemy) baseEnemy->SetActiveColliders(false);
}

REGISTER_COMPONENT(SlytherinAnimTrigger, "SlytherinAnimTrigger");
