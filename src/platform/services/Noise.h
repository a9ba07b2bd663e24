#pragma once
// Smooth 2D gradient noise for the floor generator.

class Noise {
 public:
  /// Classic gradient (Perlin) noise in [0, 1]: 0.5 on every integer lattice point, continuous with a
  /// continuous slope, repeating every 256 units along each axis, the same values on every run.
  static float Perlin(float x, float y);
};
