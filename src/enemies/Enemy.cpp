#include "enemies/Enemy.h"

#include "platform/content/TypeRegistry.h"
#include "platform/physics/LayerMask.h"

REGISTER_COMPONENT(Enemy, "Enemy");

int Enemy::mask() { return LayerMask::GetMask("Enemy"); }
