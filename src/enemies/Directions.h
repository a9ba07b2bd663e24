#pragma once
// Directions along the ground. So far only the eight the kill rewards test for walls; the wall-free
// subsets and the random pick are still to come.
#include <array>

#include "platform/math/Vector3.h"

class Directions {
 public:
  /// Forward, the diagonals and the sides, not normalised (a diagonal is (1, 0, 1)).
  static const std::array<Vector3, 8>& EightDirections();
};
