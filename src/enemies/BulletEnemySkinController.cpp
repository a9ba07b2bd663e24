/*
 * Ties the inherited sprite rotator to an enemy bullet: Awake runs the base set-up first, then
 * passes it the bullet's transform if one is set.
 */
#include "enemies/BulletEnemySkinController.h"

#include "enemies/EnemyBullet.h"
#include "platform/content/TypeRegistry.h"

void BulletEnemySkinController::Describe(Fields<BulletEnemySkinController>& f) {
  f("baseBullet", &BulletEnemySkinController::baseBullet);
}

void BulletEnemySkinController::Awake() {
  BulletSkinRotator::Awake();
  if (baseBullet) Initialize(baseBullet->transform());
}

REGISTER_COMPONENT(BulletEnemySkinController, "BulletEnemySkinController");
