#pragma once
// The game's one source of randomness. Seeded once (`--seed`) so that a run can be repeated; the maths
// from raw engine output to ranges is our own, so a seed gives the same numbers on every standard library.
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Random {
 public:
  /// Restarts the sequence; the same seed gives the same numbers in the same order.
  static void InitState(std::uint32_t seed);

  /// A float in [a, b], both ends included (a and b may come in either order).
  static float Range(float a, float b);
  /// An int in [a, b), upper end excluded; `a` when b <= a.
  static int Range(int a, int b);
  /// A float in [0, 1], both ends included.
  static float value();

  /// A point inside or on the unit sphere (uniform by volume).
  static Vector3 insideUnitSphere();
  /// A point inside or on the unit circle (uniform by area).
  static Vector2 insideUnitCircle();
  /// A point on the unit sphere (uniform by area).
  static Vector3 onUnitSphere();

  /// Raw 32 random bits.
  static std::uint32_t NextBits();

  /// Tests: the next draws of `Range` (float or int) return these values in order, each clamped to the
  /// range asked for, before the seeded sequence goes on. Cleared by InitState and when a runtime ends.
  static void Script(std::vector<float> draws);
  static std::size_t scriptedLeft();
};
