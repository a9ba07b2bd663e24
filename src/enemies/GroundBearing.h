#pragma once
// Bearings on the ground for the walking enemies: a vector turned about the vertical axis by a random angle.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/services/Random.h"

/// `v` turned about the vertical axis by a random angle in [-maxDegrees, maxDegrees], normalised.
inline Vector3 TurnedAtRandom(const Vector3& v, float maxDegrees) {
  return (Quaternion::AngleAxis(Random::Range(-maxDegrees, maxDegrees), Vector3::up()) * v).normalized();
}
