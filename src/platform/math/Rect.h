/*
 * Stores an axis-aligned rectangle as its minimum corner and size and derives the upper edges on
 * demand, so changing x or y moves the whole rectangle.
 */
#pragma once
#include "platform/math/Vector2.h"

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // The corners are not reordered: xmin 5 with xmax 2 gives width -3, and Contains then rejects
  // every point.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 size() const { return {width, height}; }
  /// Inclusive of the lower edges, exclusive of the upper ones.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons: x spans 0..2 and 2..4 share only an edge and do not overlap.
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  // Compares the four floats exactly, without tolerance.
  constexpr bool operator==(const Rect&) const = default;
};
