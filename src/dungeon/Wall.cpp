#include "dungeon/Wall.h"

#include "platform/content/TypeRegistry.h"
#include "platform/physics/Physics.h"

bool Wall::IsThereWall(const Vector3& origin, const Vector3& direction, float maxDistance) {
  return Physics::Raycast(origin, direction.normalized(), maxDistance, maskValue());
}

REGISTER_COMPONENT(Wall, "Wall");
