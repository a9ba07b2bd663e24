#pragma once
// The eight directions along the ground, and the ones among them that no wall blocks.
#include <array>
#include <vector>

#include "platform/math/Vector3.h"

class Directions {
 public:
  /// Forward, then clockwise seen from above: (0,0,1), (1,0,1), right, (1,0,-1), back, (-1,0,-1), left,
  /// (-1,0,1). The diagonals are not normalised: normalise one before moving by it.
  static std::array<Vector3, 8> EightDirections();
  /// The same without forward, starting at (1, 0, 1).
  static std::array<Vector3, 7> SevenDirections();

  /// Whether a sphere of radius 0.3 swept from sourcePosition along direction meets anything on wallMask
  /// within distance.
  static bool IsWallThere(const Vector3& sourcePosition, const Vector3& direction, float distance, int wallMask);
  /// The given directions that no wall blocks within distance, in their order.
  template <class Range>
  static std::vector<Vector3> GetAvailableDirections(const Range& directions, const Vector3& sourcePosition,
                                                     float distance, int wallMask) {
    std::vector<Vector3> out;
    for (const Vector3& d : directions) {
      if (!IsWallThere(sourcePosition, d, distance, wallMask)) out.push_back(d);
    }
    return out;
  }
  /// One of the free directions of the eight, picked at random; zero when walls block them all.
  static Vector3 GetRandomDirectionFromEight(const Vector3& sourcePosition, float maxDistance, int wallMask);
};
