/*
 * Lists ground directions, tests them for walls with a sphere sweep and draws one of the free
 * ones.
 */
#include "enemies/Directions.h"

#include "platform/physics/Physics.h"
#include "platform/services/Random.h"

std::array<Vector3, 8> Directions::EightDirections() {
  return {Vector3(0, 0, 1),  Vector3(1, 0, 1),   Vector3(1, 0, 0),  Vector3(1, 0, -1),
          Vector3(0, 0, -1), Vector3(-1, 0, -1), Vector3(-1, 0, 0), Vector3(-1, 0, 1)};
}

std::array<Vector3, 7> Directions::SevenDirections() {
  return {Vector3(1, 0, 1),   Vector3(1, 0, 0),  Vector3(1, 0, -1), Vector3(0, 0, -1),
          Vector3(-1, 0, -1), Vector3(-1, 0, 0), Vector3(-1, 0, 1)};
}

// The sphere's width also catches walls that a thin ray would slip past. Only the yes or no is
// used, not the hit.
bool Directions::IsWallThere(const Vector3& sourcePosition, const Vector3& direction, float distance, int wallMask) {
  RaycastHit hit;
  return Physics::SphereCast(sourcePosition, 0.3f, direction, hit, distance, wallMask);
}

Vector3 Directions::GetRandomDirectionFromEight(const Vector3& sourcePosition, float maxDistance, int wallMask) {
  const std::vector<Vector3> free = GetAvailableDirections(EightDirections(), sourcePosition, maxDistance, wallMask);
  // Random::Range has no valid index to draw from an empty list, so a fully blocked spot yields
  // zero, which callers must handle as no direction.
  if (free.empty()) return Vector3::zero();
  return free[Random::Range(0, static_cast<int>(free.size()))];
}
