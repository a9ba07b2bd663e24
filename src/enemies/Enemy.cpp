#include "enemies/Enemy.h"

#include "platform/content/TypeRegistry.h"
#include "platform/physics/LayerMask.h"

int Enemy::mask() {
  const int layer = LayerMask::NameToLayer("Enemy");
  return layer < 0 ? 0 : 1 << layer;
}

void Enemy::Hit(int, BulletType) {}

REGISTER_COMPONENT(Enemy, "Enemy");
