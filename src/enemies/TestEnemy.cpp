#include "enemies/TestEnemy.h"

#include "platform/content/EnumNames.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void TestEnemy::Hit(int damage, BulletType type) {
  if (isDead()) return;
  Log::Info("{} hit by {}", gameObject().name, EnumToString(type));
  Hit(damage);
}

void TestEnemy::Death() {
  TraceLoss();
  Enemy::Death();
}

void TestEnemy::TraceLoss() {
  const int before = traced_;
  traced_ = curLifes;
  Log::Info("{} lost {} lives, {} left", gameObject().name, before - curLifes, curLifes);
}

REGISTER_COMPONENT(TestEnemy, "TestEnemy");
