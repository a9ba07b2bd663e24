#pragma once
#include <algorithm>

#include "platform/math/Vector3.h"

/// A box of whole cells: `position` is the lowest corner cell, `size` the extent in cells, so the cells
/// inside run from min() up to but not including max().
struct BoundsInt {
  Vector3Int position;
  Vector3Int size;

  constexpr Vector3Int min() const { return position; }
  constexpr Vector3Int max() const { return position + size; }
  constexpr int xMin() const { return position.x; }
  constexpr int yMin() const { return position.y; }
  constexpr int zMin() const { return position.z; }
  constexpr int xMax() const { return position.x + size.x; }
  constexpr int yMax() const { return position.y + size.y; }
  constexpr int zMax() const { return position.z + size.z; }
  constexpr bool empty() const { return size.x <= 0 || size.y <= 0 || size.z <= 0; }
  constexpr bool Contains(const Vector3Int& c) const {
    return c.x >= xMin() && c.x < xMax() && c.y >= yMin() && c.y < yMax() && c.z >= zMin() && c.z < zMax();
  }
  /// Grows to take in the cell (an empty box becomes that one cell).
  void Encapsulate(const Vector3Int& c) {
    if (empty()) {
      position = c;
      size = {1, 1, 1};
      return;
    }
    const Vector3Int lo{std::min(c.x, xMin()), std::min(c.y, yMin()), std::min(c.z, zMin())};
    const Vector3Int hi{std::max(c.x + 1, xMax()), std::max(c.y + 1, yMax()), std::max(c.z + 1, zMax())};
    position = lo;
    size = hi - lo;
  }
  constexpr bool operator==(const BoundsInt&) const = default;
};
