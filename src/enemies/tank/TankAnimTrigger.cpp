/*
 * Passes clip events on: ShotNow makes the tank fire at the clip's chosen moment, and
 * Handle_DoSplash triggers the splash animator.
 */
#include "enemies/tank/TankAnimTrigger.h"

#include "enemies/tank/Tank.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"

void TankAnimTrigger::ShotNow() {
  if (tank) tank->Shot();
}

void TankAnimTrigger::Handle_DoSplash() {
  if (splashAnimator) splashAnimator->SetTrigger(TRIGGER_SPLASH);
}

REGISTER_COMPONENT(TankAnimTrigger, "TankAnimTrigger");
