#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/services/Noise.h"

TEST(Noise, PerlinIsSmoothBoundedAndFixed) {
  // Lattice points.
  for (float x : {0.0f, 1.0f, -7.0f, 255.0f, 300.0f}) EXPECT_FLOAT_EQ(Noise::Perlin(x, 3.0f), 0.5f) << x;

  float lo = 1, hi = 0, previous = Noise::Perlin(-20.0f, 0.37f);
  for (int i = 1; i <= 40000; ++i) {
    const float x = -20.0f + i * 0.001f;
    const float v = Noise::Perlin(x, 0.37f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_LT(std::fabs(v - previous), 0.01f) << "jump at " << x;  // continuous
    previous = v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.3f);  // not flat
  EXPECT_GT(hi, 0.7f);

  // Repeats every 256 cells, the same on every call, and differs between nearby cells.
  EXPECT_NEAR(Noise::Perlin(3.3f, 4.6f), Noise::Perlin(3.3f + 256, 4.6f - 256), 1e-4f);
  EXPECT_EQ(Noise::Perlin(10.25f, -3.75f), Noise::Perlin(10.25f, -3.75f));
  std::set<float> cells;
  for (int i = 0; i < 8; ++i) cells.insert(Noise::Perlin(i + 0.3f, 0.6f));
  EXPECT_GE(cells.size(), 6u);
  EXPECT_NE(Noise::Perlin(0.3f, 0.7f), Noise::Perlin(0.7f, 0.3f));

  // Huge and non-finite inputs stay in range.
  for (float v : {1e20f, -1e30f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    const float n = Noise::Perlin(v, 0.5f);
    EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << v;
  }
}
